#pragma once
// Where a tutorial step goes on after the game was closed in the middle of it.
// Every screen shows its own steps when it opens, but the game always comes
// back in the city hub: the hub points at the building that leads to the
// step's screen, the stage map at the stage of the step's run, and a guided
// run that was cut short is played again from its departure.
class GuideRoute {
public:
    static constexpr int NONE = -1;

    // The step to go on from when the hub opens at `step` with `frontier` the
    // first stage not yet won: a guided run not won (or cut before its end) goes
    // back to the step that departs on it; the boss run's result, already written,
    // counts as seen. Any other step is kept.
    static int resumeStep(int step, int frontier);
    // The hub's own step whose building opens the screen where `step` goes on:
    // `step` itself for the hub's steps, NONE when no building leads there.
    static int hubStepFor(int step);
    // The tutorial stage the step's guided run is on (NONE outside those runs):
    // the stage map opens it even when it was won before.
    static int stageFor(int step);
    // The stage map's step whose stage `step` goes on from (NONE when none).
    static int stageMapStepFor(int step);
};
