/*
 * Moves an inner panel behind a clipped view and turns drags, jumps and timed scrolls into
 * positions of that panel. A drag runs beginDrag, dragBy and endDrag; the release hands over to a
 * timed scroll back into range or to inertia, and both advance in the scheduled step. Jumps, drags
 * and steps all end in setPositionAndNotify, which tells the listener about the movement. Within
 * the scroll range positions are zero or negative and y grows upwards, so y = 0 shows the bottom
 * of the content and minPosition().y shows its top.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace eng::ui {

namespace {
constexpr float BOUNCE_BACK_TIME = 0.25f;
constexpr float INERTIA_DECAY = 0.92f;      // per 0.02 s frame
constexpr float INERTIA_MIN_SPEED = 0.5f;   // points per frame
}   // namespace

ScrollView* ScrollView::create() {
    return createInitialized<ScrollView>();
}

bool ScrollView::init() {
    if (!DraggingLayout::init()) return false;
    // inner_ has to be set before addChild runs, because the override recognises the panel by
    // comparing against inner_ and would otherwise call through a null pointer.
    inner_ = Panel::create();
    addChild(inner_, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// --- children live in the inner container ------------------------------------

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    if (child == inner_) {
        Panel::addChild(child, localZOrder);   // the one real child
    } else {
        inner_->addChild(child, localZOrder);
    }
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Content sits under inner_, so the child's parent decides the route; null and the inner panel
    // itself go to Panel's version.
    if (child && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else {
        Panel::removeChild(child, cleanup);
    }
}

void ScrollView::removeChildByTag(int tag, bool cleanup) {
    inner_->removeChildByTag(tag, cleanup);
}
void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    inner_->removeChildByName(name, cleanup);
}
void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}
Node* ScrollView::getChildContainer() const {
    return inner_;
}

// --- geometry ------------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}
const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// A view 100 high over content 300 high gives y = -200. The cap at 0 covers content smaller than
// the view and keeps the bounds given to std::clamp in order, which that function requires.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clamp(const Vec2& p) const {
    const Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f)};
}

// Drops the part of a movement that the direction does not allow. distanceAlongAxis measures with
// it too, so sideways movement on a vertical list adds nothing to the drag distance.
Vec2 ScrollView::alongDirection(const Vec2& d) const {
    switch (direction_) {
        case Direction::VERTICAL:
            return {0, d.y};
        case Direction::HORIZONTAL:
            return {d.x, 0};
        case Direction::BOTH:
            return d;
        case Direction::NONE:
            break;
    }
    return {};
}

// The position is taken from the enlarged size: with a view 100 high, a request of 60 becomes 100
// at y = 0, and a request of 300 ends at y = -200. The panel is placed directly, so the listener
// gets no SCROLLING event.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    inner_->setPosition(Vec2(0, view.height - inner_->getContentSize().height));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    setPositionAndNotify(clamp(position));
}

// The inner panel grows with the view but does not shrink with it. If the view grows from 100 to
// 150 over content 300 high at y = -200, the lower limit rises to -150 and the clamp moves the
// panel there; otherwise a gap of 50 would open above the content. The null test covers a size
// change that comes before init has created inner_.
void ScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    if (!inner_) return;
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    if (inner.width < view.width || inner.height < view.height) {
        inner_->setContentSize(Size(std::max(inner.width, view.width), std::max(inner.height, view.height)));
    }
    inner_->setPosition(clamp(inner_->getPosition()));
}

void ScrollView::setPositionAndNotify(const Vec2& position) {
    // An unchanged position sends no event, so a handler that sets the same position again does
    // not recurse.
    if (position == inner_->getPosition()) return;
    inner_->setPosition(position);
    notify(EventType::SCROLLING);
}

void ScrollView::notify(EventType type) {
    if (!scrollCallback_) return;
    // The local copy keeps the callable alive while it runs, even if the handler installs another
    // one through addEventListener.
    ScrollCallback callback = scrollCallback_;
    callback(this, type);
}

// --- jumps and automatic scrolling ---------------------------------------------

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

// y runs against the percentage: with a lowest y of -200, 0 gives -200, 25 gives -150 and 100
// gives 0. Scrolling stops first, or its next step would overwrite the jump.
void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    setPositionAndNotify(Vec2(inner_->getPositionX(), minPosition().y * (1 - std::clamp(percent, 0.f, 100.f) / 100)));
}

// Unlike y, x runs with the percentage: with a lowest x of -200, 25 gives -50.
void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    setPositionAndNotify(Vec2(minPosition().x * std::clamp(percent, 0.f, 100.f) / 100, inner_->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    stopAutoScroll();
    const Vec2 lo = minPosition();
    setPositionAndNotify(
        Vec2(lo.x * std::clamp(percent.x, 0.f, 100.f) / 100, lo.y * (1 - std::clamp(percent.y, 0.f, 100.f) / 100)));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0, time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    const float y = minPosition().y * (1 - std::clamp(percent, 0.f, 100.f) / 100);
    startAutoScroll(Vec2(inner_->getPositionX(), y), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    const float x = minPosition().x * std::clamp(percent, 0.f, 100.f) / 100;
    startAutoScroll(Vec2(x, inner_->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    const Vec2 lo = minPosition();
    startAutoScroll(
        Vec2(lo.x * std::clamp(percent.x, 0.f, 100.f) / 100, lo.y * (1 - std::clamp(percent.y, 0.f, 100.f) / 100)),
        time, attenuated);
}

// A call during a running scroll restarts from the present position with a fresh clock. A time of
// zero or less moves the panel at once without an AUTOSCROLL_ENDED event, and so keeps step from
// dividing by zero.
void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    inertiaRunning_ = false;
    if (time <= 0) {
        stopAutoScroll();
        setPositionAndNotify(target);
        return;
    }
    autoScrolling_ = true;
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoTime_ = time;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    if (!isScheduled(&ScrollView::step)) schedule(&ScrollView::step);
}

// Ends timed scrolling and inertia alike, without sending an event.
void ScrollView::stopAutoScroll() {
    autoScrolling_ = false;
    inertiaRunning_ = false;
    if (isScheduled(&ScrollView::step)) unschedule(&ScrollView::step);
}

void ScrollView::step(float dt) {
    if (autoScrolling_) {
        autoElapsed_ += dt;
        const float f = std::min(1.f, autoElapsed_ / autoTime_);
        // Cubic ease-out: at half the time, f = 0.5 gives 1 - 0.125 = 0.875 of the distance.
        const float eased = autoAttenuated_ ? 1 - (1 - f) * (1 - f) * (1 - f) : f;
        if (autoElapsed_ + Scheduler::TIME_EPSILON >= autoTime_) {
            // Stopping before the callbacks lets a handler start a new scroll that this step does
            // not cancel.
            stopAutoScroll();
            setPositionAndNotify(autoTarget_);   // lands exactly on the target
            notify(EventType::AUTOSCROLL_ENDED);
            return;
        }
        setPositionAndNotify(autoStart_ + (autoTarget_ - autoStart_) * eased);
        return;
    }
    if (inertiaRunning_) {
        // Velocity is in points per 0.02 s frame, so dt becomes a frame count: 0.04 s is 2 frames,
        // which doubles the movement and applies the decay twice. From a speed of 10 with steady
        // 0.02 s steps, the limit of 0.5 is passed after 36 steps, about 0.72 s.
        const float frames = dt / 0.02f;
        const Vec2 next = inner_->getPosition() + velocity_ * frames;
        velocity_ = velocity_ * std::pow(INERTIA_DECAY, frames);
        const Vec2 clamped = clamp(next);
        if (!(clamped == next)) {
            // With bounce the panel overshoots in this step and a timed scroll returns it from
            // there, ending with AUTOSCROLL_ENDED. Without bounce it stops on the edge and that
            // event is not sent.
            if (bounce_) {
                setPositionAndNotify(next);
                startAutoScroll(clamped, BOUNCE_BACK_TIME, true);
            } else {
                stopAutoScroll();
                setPositionAndNotify(clamped);
            }
            return;
        }
        setPositionAndNotify(next);
        if (velocity_.length() < INERTIA_MIN_SPEED) stopAutoScroll();
        return;
    }
    stopAutoScroll();
}

// --- dragging ------------------------------------------------------------------

void ScrollView::beginDrag() {
    stopAutoScroll();
    dragging_ = true;
    // Without this reset, a press that never moves could be released with the previous drag's
    // speed.
    velocity_ = Vec2();
}

void ScrollView::dragBy(const Vec2& rawDelta) {
    if (!dragging_) return;
    const Vec2 delta = alongDirection(rawDelta);
    Vec2 next = inner_->getPosition() + delta;
    if (!bounce_) {
        next = clamp(next);
    } else if (!(clamp(next) == next)) {
        next = inner_->getPosition() + delta * 0.5f;   // past an edge the content follows at half speed
    }
    // Just the latest delta is kept, at full size even past an edge; on release it serves as the
    // speed per frame.
    velocity_ = delta;
    setPositionAndNotify(next);
}

void ScrollView::endDrag(const Vec2&, const Vec2&) {
    if (!dragging_) return;
    dragging_ = false;
    const Vec2 clamped = clamp(inner_->getPosition());
    // Returning into range takes priority over inertia, which therefore starts only from a
    // position inside the limits.
    if (!(clamped == inner_->getPosition())) {
        startAutoScroll(clamped, BOUNCE_BACK_TIME, true);
    } else if (inertia_ && velocity_.length() >= INERTIA_MIN_SPEED) {
        autoScrolling_ = false;
        inertiaRunning_ = true;
        if (!isScheduled(&ScrollView::step)) schedule(&ScrollView::step);
    }
}

// --- cloning -------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget* source) {
    Panel::copySpecialProperties(source);
    auto* view = dynamic_cast<const ScrollView*>(source);
    if (!view) return;
    direction_ = view->direction_;
    bounce_ = view->bounce_;
    inertia_ = view->inertia_;
    // Node's version changes the size without touching customSize_ or calling onSizeChanged.
    // Widget::copyProperties calls updateContentSize afterwards, and that clamps the copied inner
    // position against the final view size.
    Node::setContentSize(view->getContentSize());
    inner_->setContentSize(view->inner_->getContentSize());
    inner_->setPosition(view->inner_->getPosition());
}

}   // namespace eng::ui
