/*
 * Keeps one list of registered listeners and delivers touches, keys and named events from it. Each
 * delivery raises dispatching_, walks a sorted copy made by ordered(), and closes with
 * endDispatch(). Because the copy may name listeners that a handler has since removed, removal
 * marks them unregistered at once but puts off their release until the outermost delivery is over.
 * Touches also carry state between calls: touchBegan() records claims in the listeners, and the
 * later phases look them up there.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace eng {

namespace {

// 0: fixed priority < 0, 1: scene graph, 2: fixed priority > 0.
int groupOf(const EventListener* l) {
    if (l->getSceneGraphNode()) return 1;
    return l->getFixedPriority() < 0 ? 0 : 2;
}

}   // namespace

// Clearing registered_ lets a listener that someone else still holds be registered again
// elsewhere. Listeners waiting in removedDuringDispatch_ were already marked, so they just lose
// their reference.
EventDispatcher::~EventDispatcher() {
    for (EventListener* l : listeners_) {
        l->registered_ = false;
        l->release();
    }
    for (EventListener* l : removedDuringDispatch_) l->release();
    for (Touch* t : touches_) t->release();
}

// The listener is retained here but the node is not, so the listener has to be removed before its
// node is freed. A listener can be registered once at a time, since node, priority and order are
// stored in the listener itself.
void EventDispatcher::addNodeListener(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        log("events", "EventDispatcher: listener already registered");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addFixedListener(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        log("events", "EventDispatcher: listener already registered");
        return;
    }
    if (priority == 0) {
        log("events", "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners; using 1");
        priority = 1;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

CustomEventListener* EventDispatcher::addCustomListener(const std::string& name, std::function<void(CustomEvent*)> cb) {
    CustomEventListener* l = CustomEventListener::create(name, std::move(cb));
    addFixedListener(l, 1);
    return l;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Forgets the touches it had claimed, so a listener that is registered again does not receive
    // the rest of an old touch.
    if (auto* touch = dynamic_cast<TouchListener*>(listener)) touch->claimed_.clear();
    if (dispatching_ > 0)
        removedDuringDispatch_.push_back(listener);   // it may be the one running
    else
        listener->release();
}

// Collects the matches before calling f, because f may erase from listeners_ and would upset a
// loop running over it.
void EventDispatcher::forTargets(Node* node, bool recursive, const std::function<void(EventListener*)>& f) {
    std::vector<EventListener*> matching;
    for (EventListener* l : listeners_)
        if (l->node_ == node) matching.push_back(l);
    for (EventListener* l : matching) f(l);
    if (recursive)
        for (Node* child : node->getChildren()) forTargets(child, true, f);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Cheap exit: cleanup calls this for every node.
    bool any = recursive;
    for (const EventListener* l : listeners_) any = any || l->node_ == node;
    if (!any) return;
    forTargets(node, recursive, [this](EventListener* l) { removeEventListener(l); });
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> matching;
    for (EventListener* l : listeners_) {
        auto* c = dynamic_cast<CustomEventListener*>(l);
        if (c && c->getEventName() == name) matching.push_back(l);
    }
    for (EventListener* l : matching) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = listeners_;
    for (EventListener* l : all) removeEventListener(l);
}

// A fixed listener needs just to be registered and enabled. A scene-graph one also needs its node
// running, not paused, and visible along with all its ancestors, so hiding a panel cuts off the
// buttons inside it.
bool EventDispatcher::reachable(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_) return false;
    const Node* node = l->node_;
    if (!node) return true;
    if (paused_->isPaused(node)) return false;
    if (!node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Call with dispatching_ already raised, as it picks the list for the current depth. If a touch
// handler at depth 1 sends a custom event, the inner delivery fills scratch_[1] and leaves the
// outer loop's scratch_[0] alone; growing a deque at its end keeps references to its elements
// valid. Example of the order: fixed -5, fixed -1, node with visit order 9, node with 4, fixed 1,
// fixed 3.
std::vector<EventListener*>& EventDispatcher::ordered(EventListener::Type type) {
    if (scratch_.size() < std::size_t(dispatching_)) scratch_.resize(dispatching_);
    std::vector<EventListener*>& list = scratch_[dispatching_ - 1];
    list.clear();
    for (EventListener* l : listeners_)
        if (l->type_ == type) list.push_back(l);
    // The order is total (registration order breaks every tie), so an in-place
    // sort gives what a stable one would, without a buffer per event.
    std::sort(list.begin(), list.end(), [](const EventListener* a, const EventListener* b) {
        const int ga = groupOf(a), gb = groupOf(b);
        if (ga != gb) return ga < gb;
        if (ga == 1) {
            // Topmost drawn first.
            const uint32_t va = a->node_->getVisitOrder(), vb = b->node_->getVisitOrder();
            if (va != vb) return va > vb;
        } else if (a->fixedPriority_ != b->fixedPriority_) {
            return a->fixedPriority_ < b->fixedPriority_;
        }
        return a->order_ < b->order_;
    });
    return list;
}

// Does nothing more until the outermost delivery ends. The list is swapped out first because a
// release may run code that comes back into the dispatcher and changes removedDuringDispatch_.
void EventDispatcher::endDispatch() {
    if (--dispatching_ > 0) return;
    std::vector<EventListener*> released;
    released.swap(removedDuringDispatch_);
    for (EventListener* l : released) l->release();
}

Touch* EventDispatcher::touchFor(int id) {
    for (Touch* t : touches_)
        if (t->getId() == id) return t;
    return nullptr;
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    if (!enabled_) return;
    Touch* touch = touchFor(id);
    // A second began for an id that is still down reuses its Touch, so there is one Touch per id
    // in touches_.
    if (!touch) {
        touch = new Touch();
        touches_.push_back(touch);
    }
    touch->setTouchInfo(id, location);
    touch->setTouchInfo(id, location);
    touch->setStartLocation(location);
    // Held through the delivery, since a handler may end this same touch, which drops the
    // reference kept by touches_.
    touch->retain();
    ++dispatching_;
    for (EventListener* l : ordered(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        if (!reachable(l)) continue;
        auto* t = static_cast<TouchListener*>(l);
        if (!t->onTouchBegan || !t->onTouchBegan(touch)) continue;
        // Its removal already cleared claimed_, so recording the claim now would leave a stale
        // entry. Its swallow_ is passed over too, and the touch goes on to the next listener.
        if (!t->registered_) continue;   // removed itself while claiming
        // The check avoids a double entry when a repeated began reuses the Touch; finishTouch()
        // erases one entry per listener.
        if (std::find(t->claimed_.begin(), t->claimed_.end(), touch) == t->claimed_.end()) t->claimed_.push_back(touch);
        if (t->swallow_) break;
    }
    endDispatch();
    touch->release();
}

void EventDispatcher::touchMoved(int id, const Vec2& location) {
    if (!enabled_) return;
    Touch* touch = touchFor(id);
    if (!touch) return;
    touch->setTouchInfo(id, location);
    touch->retain();
    ++dispatching_;
    for (EventListener* l : ordered(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        auto* t = static_cast<TouchListener*>(l);
        // Does not use reachable(): a claimer whose node is hidden partway through a touch still
        // gets its moves, while a paused or disabled one does not.
        if (!t->registered_ || !t->enabled_ || (t->node_ && paused_->isPaused(t->node_))) continue;
        if (std::find(t->claimed_.begin(), t->claimed_.end(), touch) == t->claimed_.end()) continue;
        if (t->onTouchMoved) t->onTouchMoved(touch);
    }
    endDispatch();
    touch->release();
}

void EventDispatcher::finishTouch(int id, const Vec2& location, bool cancelled) {
    if (!enabled_) return;
    Touch* touch = touchFor(id);
    if (!touch) return;
    touch->setTouchInfo(id, location);
    // Taken out before the handlers run, so a began with the same id from inside a handler starts
    // a new Touch. The reference that touches_ held is kept until the release at the end.
    touches_.erase(std::find(touches_.begin(), touches_.end(), touch));
    ++dispatching_;
    for (EventListener* l : ordered(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        auto* t = static_cast<TouchListener*>(l);
        auto claimed = std::find(t->claimed_.begin(), t->claimed_.end(), touch);
        if (claimed == t->claimed_.end()) continue;
        // The claim goes before the checks below, so a paused or disabled listener misses the
        // callback but does not keep a pointer to a finished touch.
        t->claimed_.erase(claimed);
        if (!t->registered_ || !t->enabled_ || (t->node_ && paused_->isPaused(t->node_))) continue;
        auto& handler = cancelled ? t->onTouchCancelled : t->onTouchEnded;
        if (handler) handler(touch);
    }
    endDispatch();
    touch->release();
}

void EventDispatcher::touchEnded(int id, const Vec2& location) {
    finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    finishTouch(id, location, true);
}

// Goes to every reachable key listener in order; unlike a touch, a key cannot be claimed or
// swallowed.
void EventDispatcher::keyPressed(KeyCode key) {
    if (!enabled_) return;
    ++dispatching_;
    for (EventListener* l : ordered(EventListener::Type::KEYBOARD)) {
        auto* k = static_cast<KeyListener*>(l);
        if (reachable(l) && k->onKeyPressed) k->onKeyPressed(key);
    }
    endDispatch();
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!enabled_) return;
    ++dispatching_;
    for (EventListener* l : ordered(EventListener::Type::KEYBOARD)) {
        auto* k = static_cast<KeyListener*>(l);
        if (reachable(l) && k->onKeyReleased) k->onKeyReleased(key);
    }
    endDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    if (!enabled_) return;
    // The event lives on the stack for this one delivery, so a listener must not keep the pointer
    // it is given.
    CustomEvent event(name);
    event.setUserData(userData);
    ++dispatching_;
    for (EventListener* l : ordered(EventListener::Type::CUSTOM)) {
        auto* c = static_cast<CustomEventListener*>(l);
        // Reachability is tested just before each call, so a listener that an earlier handler
        // removed, disabled or hid is skipped.
        if (reachable(l) && c->onEvent && c->getEventName() == name) c->onEvent(&event);
    }
    endDispatch();
}

}   // namespace eng
