/*
 * Turns frame time into progress: step() adds up dt and passes update() a fraction, exactly 1 at
 * the end, while instant actions use a flag to execute once per start.
 */
#include "engine/core/Actions.h"
#include "engine/core/Scheduler.h"

namespace eng {

void TimedAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void TimedAction::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + Scheduler::TIME_EPSILON >= duration_) {
        done_ = true;
        update(1);
    } else {
        // Not reached with a zero duration, which already ends in the branch above.
        update(elapsed_ / duration_);
    }
}

void InstantAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    executed_ = false;
}

void InstantAction::update(float) {
    if (executed_) return;
    executed_ = true;
    execute();
}

}   // namespace eng
