#include "src/guide/GuideRoute.h"

#include <iterator>

namespace {

// The three guided runs: the stage, the step that sets off (battle preparation's
// departure), the first step the run stores and the last one it stores before
// its result, and the stage map's step that opens the stage.
struct GuidedRun {
    int stage, departure, first, last, stageMapStep;
};
constexpr GuidedRun RUNS[] = {
    {0, 7, 8, 12, 5},
    {1, 22, 23, 27, 19},
    {2, 28, 29, 35, 27},
};
constexpr int BOSS_RESULT_STEP = 35, AFTER_BOSS_RESULT = 36;

// The hub's own steps, each with the steps that go on behind its building.
struct HubLeg {
    int hubStep, firstStep, lastStep;
};
constexpr HubLeg HUB_LEGS[] = {
    {0, 0, 3},    {4, 4, 7},    {12, 12, 14}, {15, 15, 17}, {18, 18, 22},    {18, 27, 28},
    {36, 36, 39}, {40, 40, 42}, {43, 43, 43}, {44, 44, 47}, {100, 100, 100},
};

}   // namespace

int GuideRoute::resumeStep(int step, int frontier) {
    for (const GuidedRun& run : RUNS) {
        if (step < run.first || step > run.last) continue;
        const bool won = frontier > run.stage;
        if (step == BOSS_RESULT_STEP && won) return AFTER_BOSS_RESULT;
        if (step < run.last || !won) return run.departure;
    }
    return step;
}

int GuideRoute::hubStepFor(int step) {
    for (const HubLeg& leg : HUB_LEGS)
        if (step >= leg.firstStep && step <= leg.lastStep) return leg.hubStep;
    return NONE;
}

int GuideRoute::stageFor(int step) {
    // The last run first: the step that ends one run opens the next one's stage.
    for (auto run = std::rbegin(RUNS); run != std::rend(RUNS); ++run)
        if (step >= run->stageMapStep && step <= run->last) return run->stage;
    return NONE;
}

int GuideRoute::stageMapStepFor(int step) {
    for (const GuidedRun& run : RUNS)
        if (step >= run.stageMapStep && step <= run.departure) return run.stageMapStep;
    return NONE;
}
