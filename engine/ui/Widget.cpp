/*
 * Gives UI nodes touch handling, a size policy, child lookup, cloning and protected nodes to draw
 * themselves with. A touch must pass the tests in onTouchBegan; its events then go to the
 * ancestors before the widget's own handler, which gives an ancestor the chance to call
 * interruptTouch. Requested sizes land in customSize_, and updateContentSize decides whether they
 * or the content's natural size apply. Cloning makes a fresh instance, copies the properties and
 * then the child widgets, in that order.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/LayoutAnimation.h"

namespace eng::ui {

Widget* Widget::create() {
    return createInitialized<Widget>();
}

// The listener's lambdas hold a raw this, so a registered listener has to leave the dispatcher
// before the widget is gone. The releases balance the retains in registerTouchListener and
// addProtectedChild.
Widget::~Widget() {
    if (listener_) {
        if (listenerRegistered_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
    for (Node* child : protected_) child->release();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    initRenderer();
    return true;
}

// --- touch -------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (listenerRegistered_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listenerRegistered_ = false;
    }
}

// The listener is created once and kept when touch is disabled, so enabling it again just
// registers the same object. The early return prevents a double registration.
void Widget::registerTouchListener() {
    if (listenerRegistered_) return;
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->retain();
        listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    }
    // Applied at each registration, because setSwallowTouches may have run before the listener
    // existed and copyProperties writes the field directly.
    listener_->setSwallowTouches(swallowTouches_);
    Director::getInstance()->getEventDispatcher()->addNodeListener(listener_, this);
    listenerRegistered_ = true;
}

void Widget::onEnter() {
    Node::onEnter();   // children enter (and register) first
    if (!touchEnabled_) return;
    // Register again after the children: among widgets not drawn yet (a pop-up
    // opened this frame) the earlier registration wins, and children lie on top.
    if (listenerRegistered_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listenerRegistered_ = false;
    }
    registerTouchListener();
}

void Widget::cleanup() {
    Node::cleanup();   // drops the node's listeners; a re-added widget registers again on entering
    listenerRegistered_ = false;
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

// Every clipping ancestor has to contain the point, not just the nearest one: a button inside a
// list stays hidden where an outer panel cuts the list off.
bool Widget::isClippedByAncestors(const Vec2& worldPoint) const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* widget = dynamic_cast<Widget*>(n);
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return true;
    }
    return false;
}

bool Widget::isShownAndEnabledInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        auto* widget = dynamic_cast<const Widget*>(n);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(n)) return widget;
    }
    return nullptr;
}

// The flag stays set until the next onTouchBegan. Until then moves cannot restore the highlight,
// and the release reports CANCELLED without a click.
void Widget::interruptTouch() {
    touchInterrupted_ = true;
    setHighlighted(false);
}

// Passes the event up with the original sender, so the ancestor that reacts knows which widget was
// touched. propagateTouches_ is tested only on the widget where the touch started, not on those in
// between.
void Widget::interceptTouchEvent(WidgetTouch type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(WidgetTouch type, Touch* touch) {
    if (!propagateTouches_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

// An empty callback stores a null pointer, which is how a handler is removed.
void Widget::setTouchHandler(TouchCallback callback) {
    touchCallback_ = callback ? std::make_shared<const TouchCallback>(std::move(callback)) : nullptr;
}

void Widget::addClickEventListener(ClickCallback callback) {
    clickCallback_ = callback ? std::make_shared<const ClickCallback>(std::move(callback)) : nullptr;
}

void Widget::fireTouchEvent(WidgetTouch type) {
    if (!touchCallback_) return;
    std::shared_ptr<const TouchCallback> callback = touchCallback_;   // the handler may replace itself
    (*callback)(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !isRunning() || !isShownAndEnabledInTree()) return false;
    const Vec2 p = touch->getLocation();
    if (!hitTest(p) || isClippedByAncestors(p)) return false;
    // Clears an interruption left from the previous touch; otherwise this one would end as
    // cancelled too.
    touchInterrupted_ = false;
    touchBeganPosition_ = touchMovePosition_ = p;
    retain();   // a handler may remove this widget
    setHighlighted(true);
    propagateTouchEvent(WidgetTouch::BEGAN, touch);
    fireTouchEvent(WidgetTouch::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    const Vec2 p = touch->getLocation();
    touchMovePosition_ = p;
    retain();
    // The highlight follows the finger: it goes off outside the widget and returns on re-entry,
    // unless an ancestor has taken the touch over. The MOVED event is sent in either case.
    setHighlighted(!touchInterrupted_ && hitTest(p) && !isClippedByAncestors(p));
    propagateTouchEvent(WidgetTouch::MOVED, touch);
    fireTouchEvent(WidgetTouch::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch) {
    const Vec2 p = touch->getLocation();
    touchEndPosition_ = p;
    retain();
    // Ancestors hear of the release before inside is worked out, so an interruption made at this
    // point still turns it into a cancel.
    propagateTouchEvent(WidgetTouch::ENDED, touch);
    const bool inside = !touchInterrupted_ && hitTest(p) && !isClippedByAncestors(p);
    setHighlighted(false);
    if (inside) {
        fireTouchEvent(WidgetTouch::ENDED);
        if (clickCallback_) {
            // The click handler is read after the ENDED handler has run, so a replacement made
            // there takes effect for this click. The local pointer keeps the callable alive if the
            // handler replaces itself.
            std::shared_ptr<const ClickCallback> callback = clickCallback_;
            (*callback)(this);
        }
    } else {
        fireTouchEvent(WidgetTouch::CANCELLED);
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch) {
    touchEndPosition_ = touch->getLocation();
    retain();
    propagateTouchEvent(WidgetTouch::CANCELLED, touch);
    setHighlighted(false);
    fireTouchEvent(WidgetTouch::CANCELLED);
    release();
}

// --- state and size ----------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onPressStateChanged();
}

// Like setEnabled and setBright, reports real changes only, so the repeated calls from
// onTouchMoved do not refresh the look each time.
void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore == ignoreSize_) return;
    // For a text of 120 by 20, turning the following off leaves a text area of 120 by 20. A size
    // requested earlier through setContentSize is overwritten.
    if (!ignore) customSize_ = getContentSize();   // keep the size it has now
    ignoreSize_ = ignore;
    updateContentSize();
}

void Widget::setContentSize(const Size& size) {
    customSize_ = size;
    updateContentSize();
}

// Calls Node's version directly, since the virtual setContentSize would come back here without
// end. onSizeChanged runs even when the size is the same, and Text relies on that to pass its
// dimensions to the label after a change of policy.
void Widget::updateContentSize() {
    Node::setContentSize(ignoreSize_ ? getVirtualRendererSize() : customSize_);
    onSizeChanged();
}

// --- lookup --------------------------------------------------------------------

Widget* Widget::getChildByName(const std::string& name) const {
    for (Node* child : getChildContainer()->getChildren()) {
        // A child with the right name that is not a widget is passed over and the search goes on,
        // so the first matching widget is returned. Going through getChildContainer makes this
        // work for the content of a scroll view as well.
        if (child->getName() != name) continue;
        if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    }
    return nullptr;
}

Widget* Widget::getChildByTag(int tag) const {
    for (Node* child : getChildContainer()->getChildren()) {
        if (child->getTag() != tag) continue;
        if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    }
    return nullptr;
}

// For "background/close" the first round takes characters 0 to 9 and sets start to 11; the second
// finds no slash, takes "close" and sets start to 17, past the length of 16. A missing step makes
// current null, which ends the loop and is returned. A slash at the end adds no further step.
Widget* Widget::getChildByPath(const std::string& path) const {
    auto* current = const_cast<Widget*>(this);
    std::size_t start = 0;
    while (current && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        current = current->getChildByName(path.substr(start, end - start));
        start = end + 1;
    }
    return current;
}

// --- cloning -------------------------------------------------------------------

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyProperties(const Widget* source) {
    setName(source->getName());
    setTag(source->getTag());
    setUserData(source->getUserData());
    setIgnoreAnchorPointForPosition(source->isIgnoreAnchorPointForPosition());
    setAnchorPoint(source->getAnchorPoint());
    setPosition(source->getPosition());
    setScaleX(source->getScaleX());
    setScaleY(source->getScaleY());
    setRotation(source->getRotation());
    setVisible(source->isVisible());
    setLocalZOrder(source->getLocalZOrder());
    setColor(source->getColor());
    setOpacity(source->getOpacity());
    setCascadeOpacityEnabled(source->isCascadeOpacityEnabled());
    swallowTouches_ = source->swallowTouches_;
    propagateTouches_ = source->propagateTouches_;
    // Comes after swallowTouches_, so a listener registered by this call already gets the copied
    // setting.
    setTouchEnabled(source->touchEnabled_);
    enabled_ = source->enabled_;
    bright_ = source->bright_;
    animations_ = source->animations_;
    ignoreSize_ = source->ignoreSize_;
    customSize_ = source->customSize_;
    // The size policy and the custom size are in place before the subclass copies its content, and
    // the size is updated after it, because the natural size may depend on that content.
    copySpecialProperties(source);
    updateContentSize();
    // enabled_ and bright_ were written without their setters, so the look has to be refreshed
    // here.
    onPressStateChanged();
}

// Plain nodes among the children are left out of the copy. addChild is virtual, so in a cloned
// scroll view the copies go into its own inner container.
void Widget::copyClonedWidgetChildren(const Widget* source) {
    for (Node* child : source->getChildContainer()->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) continue;
        if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder(), widget->getTag());
    }
}

// --- protected children and drawing ---------------------------------------------

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
    // A second add of the same node is ignored, so it is retained once and a single
    // removeProtectedChild balances it.
    if (!child || std::find(protected_.begin(), protected_.end(), child) != protected_.end()) return;
    child->retain();
    child->setLocalZOrder(localZOrder);
    child->setTag(tag);
    // upper_bound inserts behind equal values: with z orders -1, 0, 0, a new -1 goes to index 1
    // and a new 0 to the end. The list is not sorted again, so a node's z order must not change
    // while it is in here.
    auto at = std::upper_bound(protected_.begin(), protected_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->getLocalZOrder(); });
    protected_.insert(at, child);
}

void Widget::removeProtectedChild(Node* child) {
    auto it = std::find(protected_.begin(), protected_.end(), child);
    if (it == protected_.end()) return;
    // The entry goes before the release, which may destroy the node.
    protected_.erase(it);
    child->release();
}

Node* Widget::getProtectedChildByTag(int tag) const {
    for (Node* child : protected_) {
        if (child->getTag() == tag) return child;
    }
    return nullptr;
}

void Widget::setLayoutAnimations(std::shared_ptr<const LayoutAnimationSet> animations) {
    animations_ = std::move(animations);
}

void Widget::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    for (Node* child : protected_) {
        // Protected children have no parent: hand them our displayed tint.
        if (!(child->getColor() == getDisplayedColor())) child->setColor(getDisplayedColor());
        // The widget's displayed opacity replaces whatever was set on the protected node itself,
        // so fading has to be done on the widget.
        if (child->getOpacity() != getDisplayedOpacity()) child->setOpacity(getDisplayedOpacity());
        child->visit(renderer, nodeToWorld, true);
    }
}

}   // namespace eng::ui
