/*
 * Changes a node's position, scale, rotation, opacity or color over time. startWithTarget()
 * records the starting value and update(t) sets the value for progress t, with t >= 1 giving the
 * exact end. ScaleBy and RotateBy turn their change into an end value at the start and leave
 * update() to the "To" class, while MoveBy and JumpBy keep a base that follows outside movement.
 * clone() and reverse() use the parameters, not the progress of a running action.
 */
#include <cmath>

#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace eng {

namespace {
// Returns b itself from t = 1 on, since a + (b - a) can miss b by a rounding error. A larger t is
// held at the end as well: from 0 to 10, t = 1.2 gives 10.
float lerp(float a, float b, float t) {
    return t >= 1 ? b : a + (b - a) * t;
}
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Rounds to the nearest value instead of cutting off: from 255 to 0, t = 0.5 gives 127.5 and
    // so 128.
    return t >= 1 ? b : static_cast<uint8_t>(std::lround(a + (float(b) - float(a)) * t));
}
}   // namespace

MoveTo* MoveTo::create(float d, const Vec2& p) {
    return autoreleased(new MoveTo(d, p));
}
MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}
void MoveTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Read here and not in create(), so an action that runs after others begins where they left
    // the node.
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    return autoreleased(new MoveBy(d, delta));
}
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, delta_ * -1);
}
void MoveBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Both start at the node's position, so the first update() sees no outside movement.
    base_ = last_ = target->getPosition();
}
void MoveBy::update(float t) {
    // Whatever else moved the node since our last step shifts our base.
    base_ = base_ + (target_->getPosition() - last_);
    // With base 0 and delta 100, t = 0.5 puts the node at 50. If something pushes it to 60, the
    // base becomes 10 and the node ends at 110. This is how two such moves on one node add up.
    last_ = t >= 1 ? base_ + delta_ : base_ + delta_ * t;
    target_->setPosition(last_);
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    return autoreleased(new JumpBy(d, delta, height, jumps));
}
JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back also hops upward.
    return create(duration_, delta_ * -1, height_, jumps_);
}
void JumpBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    base_ = last_ = target->getPosition();
}
void JumpBy::update(float t) {
    // Takes in outside movement as MoveBy does; last_ therefore has to include the hop, or the hop
    // itself would count as such movement.
    base_ = base_ + (target_->getPosition() - last_);
    if (t >= 1) {
        last_ = base_ + delta_;
    } else {
        // frac is the progress within the current hop, and 4 * frac * (1 - frac) rises from 0 to 1
        // and falls back. With 2 jumps of height 40, t = 0.25 gives frac 0.5 and a hop of 40; t =
        // 0.5 gives frac 0, on the ground between the jumps.
        float frac = std::fmod(t * jumps_, 1.0f);
        float hop = height_ * 4 * frac * (1 - frac);
        last_ = base_ + Vec2(delta_.x * t, delta_.y * t + hop);
    }
    target_->setPosition(last_);
}

JumpTo* JumpTo::create(float d, const Vec2& p, float height, int jumps) {
    return autoreleased(new JumpTo(d, p, height, jumps));
}
JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The distance depends on where the node stands now, so it is worked out at each start and
    // JumpBy::update() does the rest. From (10, 0) to (50, 20) it is (40, 20).
    delta_ = end_ - target->getPosition();
}

ScaleTo* ScaleTo::create(float d, float s) {
    return autoreleased(new ScaleTo(d, s, s));
}
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    return autoreleased(new ScaleTo(d, sx, sy));
}
ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}
void ScaleTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float d, float s) {
    return autoreleased(new ScaleBy(d, s, s));
}
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    return autoreleased(new ScaleBy(d, sx, sy));
}
ScaleBy* ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}
ScaleBy* ScaleBy::reverse() const {
    // A factor of 2 reverses to 0.5. Zero has no inverse and stays 0, which avoids a division by
    // zero.
    return create(duration_, byX_ != 0 ? 1 / byX_ : 0, byY_ != 0 ? 1 / byY_ : 0);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale that ScaleTo::startWithTarget() has just read: a node at scale 3 with
    // factor 2 ends at 6.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float d, float degrees) {
    return autoreleased(new RotateTo(d, degrees));
}
RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}
void RotateTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateTo::update(float t) {
    // Goes straight from one number to the other and does not look for the shorter way: 350 to 10
    // turns back through 340 degrees.
    target_->setRotation(lerp(start_, end_, t));
}

RotateBy* RotateBy::create(float d, float delta) {
    return autoreleased(new RotateBy(d, delta));
}
RotateBy* RotateBy::clone() const {
    return create(duration_, by_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -by_);
}
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // The sum is not wrapped at 360, so a by_ of 720 makes two full turns.
    end_ = start_ + by_;
}

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    return autoreleased(new FadeTo(d, opacity));
}
FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}
void FadeTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Fading begins at the opacity found now, so a node that is already half faded does not jump.
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float d) {
    return autoreleased(new FadeIn(d));
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float d) {
    return autoreleased(new FadeOut(d));
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return create(d, Rgb{r, g, b});
}
TintTo* TintTo::create(float d, const Rgb& c) {
    return autoreleased(new TintTo(d, c));
}
TintTo* TintTo::clone() const {
    return create(duration_, end_);
}
void TintTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    // Each channel is blended and rounded on its own, then all three are set in one call.
    target_->setColor(Rgb{lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

Delay* Delay::create(float d) {
    return autoreleased(new Delay(d));
}
Delay* Delay::clone() const {
    return create(duration_);
}
Delay* Delay::reverse() const {
    // A wait is the same in both directions, so the reverse keeps the duration.
    return create(duration_);
}

}   // namespace eng
