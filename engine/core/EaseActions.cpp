/*
 * Bends the progress of one wrapped action: the wrapper lasts as long as the inner action and
 * passes start and stop through, but update() sends the inner one ease(t) in place of t.
 */
#include <cmath>

#include "engine/core/Actions.h"

namespace eng {

ActionEase::ActionEase(FiniteTimeAction* action) : FiniteTimeAction(action->getDuration()), inner_(action) {
    inner_->retain();
}

ActionEase::~ActionEase() { inner_->release(); }

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

// The end bypasses the curve, so rounding in pow or cos cannot leave the inner action short of 1.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1 : ease(t)); }

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseIn::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseOut::create(r, rate_)) : nullptr;
}
// Rate 2 turns 0.5 into 0.25: slow start, fast finish.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseOut(action, rate)) : nullptr;
}
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseOut::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? static_cast<ActionEase*>(EaseIn::create(r, rate_)) : nullptr;
}
// Rate 2 turns 0.5 into about 0.71. Rate 0 would divide by zero, so it stays linear.
float EaseOut::ease(float t) const { return rate_ != 0 ? std::pow(t, 1 / rate_) : t; }

EaseSineInOut* EaseSineInOut::create(FiniteTimeAction* action) {
    return action ? autoreleased(new EaseSineInOut(action)) : nullptr;
}
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }
EaseSineInOut* EaseSineInOut::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}
// 0.25 becomes about 0.15 and 0.75 about 0.85; this symmetry lets reverse() keep the same curve.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(float(M_PI) * t) - 1); }

}  // namespace eng
