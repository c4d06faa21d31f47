// Where each tutorial step goes on after a relaunch: the step kept or taken
// back to a guided run's departure, the hub building that leads there, and the
// stage the stage map opens for it.
#include <gtest/gtest.h>

#include "src/guide/GuideRoute.h"

namespace {

constexpr int NONE = GuideRoute::NONE;

TEST(GuideRoute, ARunCutShortGoesBackToItsDepartureAndAWonRunsLastStepStays) {
    struct Case {
        int step, frontier, resumed;
    } cases[] = {
        {0, 0, 0},   {4, 0, 4},   {7, 0, 7},    // before the first run: kept
        {8, 0, 7},   {11, 0, 7},  {11, 1, 7},   // inside it, won or not: played again
        {12, 0, 7},  {12, 1, 12},               // its last step: only once it is won
        {13, 0, 13}, {22, 1, 22}, {23, 1, 22},   {26, 2, 22},   {27, 1, 22}, {27, 2, 27},   // the second run
        {29, 2, 28}, {34, 3, 28}, {35, 2, 28},   {35, 3, 36},   // the boss run: its result counts as seen once won
        {36, 3, 36}, {47, 3, 47}, {100, 3, 100}, {101, 3, 101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideRoute::resumeStep(c.step, c.frontier), c.resumed)
            << "step " << c.step << ", frontier " << c.frontier;
}

TEST(GuideRoute, EachStepLeadsFromOneHubBuildingAndAGuidedRunsStepsToItsStage) {
    struct Case {
        int step, hubStep, stage, stageMapStep;
    } cases[] = {
        {0, 0, NONE, NONE},   {3, 0, NONE, NONE},   {4, 4, NONE, NONE},     {5, 4, 0, 5},
        {7, 4, 0, 5},         {8, NONE, 0, NONE},   {12, 12, 0, NONE},      {14, 12, NONE, NONE},
        {15, 15, NONE, NONE}, {17, 15, NONE, NONE}, {18, 18, NONE, NONE},   {19, 18, 1, 19},
        {22, 18, 1, 19},      {26, NONE, 1, NONE},  {27, 18, 2, 27},        {28, 18, 2, 27},
        {35, NONE, 2, NONE},  {36, 36, NONE, NONE}, {39, 36, NONE, NONE},   {42, 40, NONE, NONE},
        {43, 43, NONE, NONE}, {47, 44, NONE, NONE}, {100, 100, NONE, NONE}, {101, NONE, NONE, NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuideRoute::hubStepFor(c.step), c.hubStep) << "step " << c.step;
        EXPECT_EQ(GuideRoute::stageFor(c.step), c.stage) << "step " << c.step;
        EXPECT_EQ(GuideRoute::stageMapStepFor(c.step), c.stageMapStep) << "step " << c.step;
    }
}

}   // namespace
