#pragma once
// The phase a run is in, and which phase may follow which. A run keeps exactly
// one phase; every change asks runPhaseAllows first, so a rule that would end
// the run a second time, cast under the result screen or sprint while the world
// slows to its stop is refused instead of half-done. The player's inputs and
// the run's timers ask the phase whether they act.
#include <cstdint>

enum class RunPhase : std::uint8_t {
    ENTERING,        // the hero runs in from the left edge; the world already scrolls
    RUNNING,         // the hero runs, attacks and switches lanes
    CASTING,         // the hero's or the assist hero's cast holds the world still
    SPRINTING,       // an item sprint or the coin fever (from its first flash)
    SECOND_LIFE,     // a last-stand or rebirth item caught the hero at 0 hit points
    STOPPING_WON,    // the goal is reached: the world slows down, then the hero cheers
    STOPPING_LOST,   // the hero died: the world slows down while it falls
    RESULT,          // the result screen is up
    REVIVING,        // a revive bought on the result screen brings the hero back
};

// The phase's name as the trace writes it ("event phase NAME").
const char* runPhaseName(RunPhase phase);
// Whether a run in phase `from` may go to phase `to` (never to the same phase).
bool runPhaseAllows(RunPhase from, RunPhase to);
// The swipe and the attack act (as far as the hero's action lets them) until the
// run's end has taken the hero: not over the fall, the result or a revive.
bool runPhaseTakesMoves(RunPhase phase);
// The skill and the summon stop the world, so they (and the coin fever's start)
// act only while the hero runs freely: never in a sprint, a second life or the end.
bool runPhaseTakesCasts(RunPhase phase);
// The pause face opens only while the run is being played, never over its end
// (its way back to the city would skip the result's close).
bool runPhaseCanPause(RunPhase phase);
// The run has ended (a win or a loss) and nothing may hurt the hero until a revive.
bool runPhaseEnded(RunPhase phase);
