/*
 * Wraps a timed action and bends the time it sees while keeping its duration. The wrapper passes
 * start, stop and update on to the inner action, and each subclass supplies the curve in ease().
 */
#include <cmath>

#include "engine/core/Actions.h"

namespace eng {

// The action must not be null, as its duration is read at once; the create() functions check this.
EaseAction::EaseAction(TimedAction* action) : TimedAction(action->getDuration()), inner_(action) {
    inner_->retain();
}

EaseAction::~EaseAction() {
    inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    TimedAction::stop();
}

void EaseAction::update(float t) {
    // The end is passed as exactly 1, free of any rounding in the curve.
    inner_->update(t >= 1 ? 1 : ease(t));
}

EaseIn* EaseIn::create(TimedAction* action, float rate) {
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
EaseAction* EaseIn::reverse() const {
    TimedAction* r = inner_->reverse();
    return r ? static_cast<EaseAction*>(EaseOut::create(r, rate_)) : nullptr;
}
// At rate 2, t = 0.5 gives 0.25, a slow start.
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(TimedAction* action, float rate) {
    return action ? autoreleased(new EaseOut(action, rate)) : nullptr;
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
EaseAction* EaseOut::reverse() const {
    TimedAction* r = inner_->reverse();
    return r ? static_cast<EaseAction*>(EaseIn::create(r, rate_)) : nullptr;
}
// At rate 2, t = 0.25 gives 0.5. Rate 0 stays linear, which avoids dividing by zero.
float EaseOut::ease(float t) const {
    return rate_ != 0 ? std::pow(t, 1 / rate_) : t;
}

EaseSineInOut* EaseSineInOut::create(TimedAction* action) {
    return action ? autoreleased(new EaseSineInOut(action)) : nullptr;
}
EaseSineInOut* EaseSineInOut::clone() const {
    return create(inner_->clone());
}
EaseSineInOut* EaseSineInOut::reverse() const {
    TimedAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}
// Gives about 0.146 at t = 0.25 and 0.5 at t = 0.5.
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(float(M_PI) * t) - 1);
}

}   // namespace eng
