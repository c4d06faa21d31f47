/*
 * Steps the running actions of all nodes from one list of entries, each holding a reference to its
 * action. Removal happens in two stages: drop() only marks an entry dead, and purge() later erases
 * the marked entries and releases their actions. While update() walks the list purge() does
 * nothing, so indices and action pointers stay valid whatever a step adds or removes.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    for (Entry& e : entries_) e.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    // Passing false does not lift a pause the target already has.
    if (paused) paused_->pause(target);
    entries_.push_back({target, action, true});
    action->startWithTarget(target);
}

void ActionManager::drop(Entry& e) {
    e.alive = false;
    dirty_ = true;
}

// Drops the first live entry only; an action added twice keeps its second entry.
void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (e.alive && e.action == action) {
            drop(e);
            break;
        }
    }
    purge();
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_)
        if (e.alive) drop(e);
    purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.alive && e.target == target) drop(e);
    purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : entries_) {
        if (e.alive && e.target == target && e.action->getTag() == tag) {
            drop(e);
            break;
        }
    }
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.alive && e.target == target) ++n;
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();   // later additions start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are reached by index each time, since an action added during a step can
        // reallocate the vector.
        if (!entries_[i].alive) continue;
        Node* target = entries_[i].target;
        if (paused_->isPaused(target)) continue;
        Action* action = entries_[i].action;
        // The step may free the target (RemoveSelf, a call-back); keep it until the step is over.
        target->retain();
        action->step(dt);
        // The step may have removed this very action; then it is already dropped and must not be
        // stopped.
        if (entries_[i].alive && action->isDone()) {
            action->stop();
            drop(entries_[i]);
        }
        // Still inside the updating phase, so if this frees the node, removing its actions only
        // marks entries.
        target->release();
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    if (updating_ || !dirty_) return;
    // Cleared before anything is released, so that removals made by a nested purge can set it
    // again.
    dirty_ = false;
    // Releasing an action can free nodes that remove their own actions (and
    // purge again): collect first, release after. The buffer is reused.
    std::vector<Action*> dead;
    // Taking the buffer leaves releasing_ empty, so a nested purge fills a vector of its own and
    // not the one being walked below.
    dead.swap(releasing_);
    auto gone = [&dead](const Entry& e) {
        if (e.alive) return false;
        dead.push_back(e.action);
        return true;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
    for (Action* a : dead) a->release();
    dead.clear();
    if (releasing_.empty()) releasing_.swap(dead);
}

}   // namespace eng
