#pragma once
// Actions the run makes once at set-up and runs again at every use (a strike's
// blinking warnings, a skill's timing), so that a boss fight or a skill
// allocates nothing while the run goes on. The run releases them when it goes.
#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace battle {

inline eng::Action* keepAction(eng::Action* action) {
    if (action) action->retain();
    return action;
}

// Runs a kept action from its start (stopping it first where it still runs).
inline void restartAction(eng::Node* node, eng::Action* action) {
    if (!node || !action) return;
    node->stopAction(action);
    node->runAction(action);
}

}   // namespace battle
