/*
 * Keeps a tree of reference-counted nodes and turns each node's position, scale, rotation and
 * anchor into matrices on demand. A parent holds one reference per child and keeps the child list
 * sorted as it changes, so drawing and lookup can walk it as it stands. Enter, exit, cleanup,
 * colour changes and drawing travel from a node down to its children. Actions, timers and
 * listeners live in the director's managers, keyed by the node's address, so a node has to
 * withdraw them before it dies.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// One counter serves the whole graph: a node takes a fresh number on each add or reorder, and 0 is
// left for a node that was never added.
uint64_t g_nextArrival = 1;
}

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::~Node() {
    // A child may outlive this node if someone else holds a reference, so its parent pointer is
    // cleared before our reference is dropped.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    if (programState_) programState_->release();
    // A node freed without cleanup must not leave entries pointing at it.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    // This erases the address from the paused set. If it stayed there, a later node allocated at
    // the same address would count as paused.
    director->getPausedTargets().resume(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

// ---- transform ----

void Node::setPosition(const Vec2& p) {
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setScale(float s) {
    setScale(s, s);
}
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// Scales, rotates about the anchor, then moves the anchor to the position. For a 100 x 50 node
// with anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), ap is (50, 25), so tx =
// 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50. The local point (50, 25) then lands on (200,
// 100).
AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // With the anchor ignored, the position names the bottom left corner of the unscaled,
    // unrotated node. Adding ap keeps the anchor as the pivot for scale and rotation.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Clockwise on screen = negative mathematical angle.
    float cosR = 1, sinR = 0;
    // An unrotated node keeps the exact values 1 and 0 and skips the trigonometry.
    if (rotation_ != 0) {
        const float radians = -rotation_ * float(M_PI) / 180.0f;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    // The translation is what remains after the scaled and rotated anchor is subtracted, which is
    // what pins the anchor to (x, y).
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The order matters: the node's own matrix applies first, then each ancestor's going up.
    // Nothing is cached, so the cost grows with the depth of the node.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    // The plain conversion measures from the bottom left corner; subtracting the anchor's offset
    // makes the anchor the origin.
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- children ----

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChild(child, localZOrder);
    // The parent check skips a child that was refused. The tag is set after the add, so an onEnter
    // that runs during the add still sees the old tag; the name overload works the same way.
    if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    if (child && child->parent_ == this) child->name_ = name;
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) return;
    // A node has one parent: adding it to a second one is the caller's fault.
    assert(!child->parent_ && "Node::addChild: the child already has a parent");
    // Where NDEBUG removes the assert, this branch refuses the child and leaves both parents'
    // lists unchanged.
    if (child->parent_) {
        log("node", "Node: child already has a parent; not added");
        return;
    }
    // This reference belongs to the child list and is given back on removal or in the destructor.
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    // After every sibling with the same or a lower z: insertion order breaks ties.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZ_; });
    children_.insert(at, child);
    // The displayed values depend on the parent, so they are worked out after parent_ is set and
    // before the child enters.
    child->updateDisplayedColorAndOpacity();
    // Under a parent that is not running, the child waits: the parent's own onEnter reaches it
    // later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    return children_;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Exit and cleanup run while parent_ is still set, so the callbacks can still reach the parent
    // and the scene.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    // With no parent, the displayed colour and opacity fall back to the child's own values. The
    // release comes last because it may free the child.
    child->updateDisplayedColorAndOpacity();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> gone;
    // The list is emptied before any callback runs, so an onExit that adds or removes children
    // here cannot disturb the loop over the old ones.
    gone.swap(children_);
    for (Node* child : gone) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZ_ = z;
}

// Moves the child behind its siblings of the same z, even when z does not change: with A and B
// both at 0, reordering A to 0 gives B, A. The child keeps its reference and its running state,
// and no enter or exit call is made.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZ_; });
    children_.insert(at, child);
}

// ---- identity and look ----

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the same one is set again and ours is the last
    // reference.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

void Node::setColor(const Rgb& c) {
    color_ = c;
    updateDisplayedColorAndOpacity();
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedColorAndOpacity();
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    updateDisplayedColorAndOpacity();
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    updateDisplayedColorAndOpacity();
}

void Node::updateDisplayedColorAndOpacity() {
    // The parent's displayed value is used, not its own, so fading carries through several levels.
    // Opacity 128 under a displayed 128 gives 128 * 128 / 255 = 64, rounded down; the product is
    // computed as int, so it does not overflow a byte.
    if (parent_ && parent_->cascadeOpacity_)
        displayedOpacity_ = uint8_t(opacity_ * parent_->displayedOpacity_ / 255);
    else
        displayedOpacity_ = opacity_;
    if (parent_ && parent_->cascadeColor_) {
        const Rgb& p = parent_->displayedColor_;
        displayedColor_ =
            Rgb{uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255), uint8_t(color_.b * p.b / 255)};
    } else {
        displayedColor_ = color_;
    }
    // The children's values derive from ours, so the whole subtree is refreshed after each change.
    for (Node* c : children_) c->updateDisplayedColorAndOpacity();
}

void Node::setProgramState(ProgramState* state) {
    // The new state is retained before the old one is released, so setting the current state again
    // cannot free it.
    if (state) state->retain();
    if (programState_) programState_->release();
    programState_ = state;
}

// ---- life cycle ----

void Node::onEnter() {
    // The flag is set first, so actions and timers that a child or an override adds from here on
    // see the node as running.
    running_ = true;
    resume();
    // An onEnter may add children and reallocate the vector. The index and the size read afresh on
    // each pass stay usable where an iterator would not.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

// Exit pauses but cancels nothing: a node removed with cleanup false keeps its actions and timers,
// and they go on when it enters again.
void Node::onExit() {
    pause();
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

// Unlike onExit, this drops the work for good, so it has to be scheduled again if the node is
// reused.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// Climbs to the topmost ancestor and gives null when that is not a Scene, as for a detached
// subtree.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    // Outside a running scene the action is added as paused, and the resume() in onEnter sets it
    // going.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- timers ----

void Node::scheduleTimer(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(cb, this, interval, repeat, delay, !running_, key);
}

void Node::unscheduleTimer(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isTimerScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to the node, so the timer must be gone before the node is
    // freed; the destructor sees to that.
    Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    Director::getInstance()->getPausedTargets().pause(this);
}

void Node::resume() {
    Director::getInstance()->getPausedTargets().resume(this);
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    std::size_t i = 0;
    // The list is sorted by z, so the negative ones form a prefix and the loop below carries on
    // from the same index. Children with z -1, 0 and 2 give the order: child -1, this node, child
    // 0, child 2.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, world, parentDirty);
    visitOrder_ = renderer.nextVisitOrder();
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, parentDirty);
}

void Node::enumerateChildren(const std::function<bool(Node*)>& visitor) const {
    for (Node* c : children_) {
        if (visitor(c)) return;
        bool stop = false;
        // The lambda records the visitor's answer in stop, because the nested call returns
        // nothing; this is how a stop deep in the tree ends the walk at each level above.
        c->enumerateChildren([&](Node* n) { return stop = visitor(n); });
        if (stop) return;
    }
}

}   // namespace eng
