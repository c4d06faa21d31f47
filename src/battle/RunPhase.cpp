#include "src/battle/RunPhase.h"

const char* runPhaseName(RunPhase phase) {
    switch (phase) {
        case RunPhase::ENTERING:
            return "entering";
        case RunPhase::RUNNING:
            return "running";
        case RunPhase::CASTING:
            return "casting";
        case RunPhase::SPRINTING:
            return "sprinting";
        case RunPhase::SECOND_LIFE:
            return "second-life";
        case RunPhase::STOPPING_WON:
            return "stopping-won";
        case RunPhase::STOPPING_LOST:
            return "stopping-lost";
        case RunPhase::RESULT:
            return "result";
        case RunPhase::REVIVING:
            return "reviving";
    }
    return "?";
}

bool runPhaseAllows(RunPhase from, RunPhase to) {
    using P = RunPhase;
    if (from == to) return false;
    switch (from) {
        // The entry ends by itself; until then the hero already plays as in a run.
        case P::ENTERING:
        case P::RUNNING:
            return to == P::RUNNING || to == P::CASTING || to == P::SPRINTING || to == P::SECOND_LIFE ||
                   to == P::STOPPING_WON || to == P::STOPPING_LOST;
        // The world stands still under a cast: nothing moves that could reach a goal.
        case P::CASTING:
            return to == P::RUNNING || to == P::SECOND_LIFE || to == P::STOPPING_LOST;
        case P::SPRINTING:
            return to == P::RUNNING || to == P::SECOND_LIFE || to == P::STOPPING_WON || to == P::STOPPING_LOST;
        // A second life ends in the fall it only put off, unless the goal comes first.
        case P::SECOND_LIFE:
            return to == P::STOPPING_WON || to == P::STOPPING_LOST;
        // Once the goal is reached the stage is won: a later fall changes nothing.
        case P::STOPPING_WON:
        case P::STOPPING_LOST:
            return to == P::RESULT;
        case P::RESULT:
            return to == P::REVIVING;
        case P::REVIVING:
            return to == P::RUNNING;
    }
    return false;
}

bool runPhaseTakesMoves(RunPhase phase) {
    return phase != RunPhase::SECOND_LIFE && phase != RunPhase::STOPPING_LOST && phase != RunPhase::RESULT &&
           phase != RunPhase::REVIVING;
}

bool runPhaseTakesCasts(RunPhase phase) {
    return phase == RunPhase::ENTERING || phase == RunPhase::RUNNING;
}

bool runPhaseCanPause(RunPhase phase) {
    return !runPhaseEnded(phase);
}

bool runPhaseEnded(RunPhase phase) {
    return phase == RunPhase::STOPPING_WON || phase == RunPhase::STOPPING_LOST || phase == RunPhase::RESULT;
}
