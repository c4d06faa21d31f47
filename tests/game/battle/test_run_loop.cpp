// The run's clock on the real scene: metres and map steps per frame, running
// and sprinting, the fever that stops distance and seconds but not the score,
// pausing, and the speed each stage runs at.
#include <algorithm>

#include "RunFixture.h"
#include "data/CStageInfo.h"
#include "data/TableRecords.h"

namespace {

using RunLoop = RunFixture;

TEST_F(RunLoop, AMetreEverySixFramesAndEveryTwoWhileSprinting) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const int start = run->distance;
    frames(60);
    EXPECT_EQ(run->distance - start, 10);
    EXPECT_EQ(run->score, float(run->distance) + 0.5f * float(run->coinCount) + float(run->killCount));

    run->setHeroAction(_HeroAction::SPRINT);
    const int sprintStart = run->distance;
    frames(60);
    EXPECT_EQ(run->distance - sprintStart, 30);
}

TEST_F(RunLoop, AMapStepEvery24FramesAndEverySixSprintingStartingAtOnce) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    // The frames between the next three map steps.
    auto nextGaps = [run] {
        std::vector<int> gaps;
        for (int i = 0; i < 3; ++i) {
            const int step = run->patternStep;
            int n = 0;
            while (run->patternStep == step) {
                frames(1);
                ++n;
            }
            gaps.push_back(n);
        }
        return gaps;
    };
    // Find the frame of a step, then count.
    int step = run->patternStep;
    while (run->patternStep == step) frames(1);
    EXPECT_EQ(nextGaps(), (std::vector<int>{24, 24, 24}));

    frames(12);   // mid cycle
    step = run->patternStep;
    run->setHeroAction(_HeroAction::SPRINT);
    frames(1);
    EXPECT_NE(run->patternStep, step) << "a sprint entered mid cycle steps on the next frame";
    EXPECT_EQ(nextGaps(), (std::vector<int>{6, 6, 6}));
}

TEST_F(RunLoop, TheFeverStopsDistanceAndSecondsWhileTheScoreGrows) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->setUpForTest({.coinMeter = 200});
    frames(1);
    EXPECT_TRUE(run->feverOn);
    EXPECT_EQ(run->coinMeter, 201);
    EXPECT_TRUE(run->heroGuarded);
    EXPECT_GE(run->patternId, 21);
    EXPECT_LE(run->patternId, 24);
    EXPECT_EQ(traced("event").back(), "fever on");

    frames(40);   // the white flash reaches full and the fever sprint starts
    EXPECT_EQ(run->heroAction, _HeroAction::SPRINT);
    EXPECT_EQ(run->runSpeed, 40);
    const int distance = run->distance, seconds = run->runSeconds;
    const float score = run->score;
    frames(200);
    EXPECT_EQ(run->distance, distance);
    EXPECT_EQ(run->runSeconds, seconds);
    EXPECT_GT(run->score, score + 90);
    EXPECT_EQ(run->coinMeter, 201) << "the meter's lock waits while the fever runs";

    // 100 map steps at sprint pace end it.
    int n = 0;
    while (run->feverOn && n < 1000) {
        frames(1);
        ++n;
    }
    EXPECT_FALSE(run->feverOn);
    EXPECT_EQ(run->feverSteps, 0);
    frames(40);
    EXPECT_EQ(run->heroAction, _HeroAction::RUN);
    EXPECT_EQ(run->runSpeed, run->baseSpeed);
    EXPECT_FALSE(run->heroGuarded);
    const std::vector<std::string> events = traced("event");
    EXPECT_NE(std::find(events.begin(), events.end(), "fever off"), events.end());
}

TEST_F(RunLoop, PausingStopsTheWorldAndResumingRestoresTheStageSpeed) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->setHeroAction(_HeroAction::SPRINT);
    run->runSpeed = 40;
    run->pauseGame(true);
    const int distance = run->distance;
    frames(30);
    EXPECT_EQ(run->distance, distance);
    EXPECT_EQ(run->hero->getTimeScale(), 0);
    EXPECT_TRUE(run->paused);
    run->pauseGame(false);
    EXPECT_EQ(run->runSpeed, run->baseSpeed) << "also after a sprint";
    EXPECT_EQ(run->hero->getTimeScale(), 1);
    EXPECT_FALSE(run->paused);
}

TEST_F(RunLoop, FirstThreeStagesRunSlowerAndTheEndlessRunUsesTheFirstRecord) {
    struct Case {
        int stage;
        bool endless;
        int speed, recordId;
    };
    const Case cases[] = {{0, false, 10, 0}, {2, false, 10, 2}, {3, false, 15, 3}, {5, true, 15, 0}};
    for (const Case& c : cases) {
        GameBattleLayer* run = startRun(c.stage, c.endless);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->baseSpeed, c.speed) << c.stage;
        EXPECT_EQ(run->stageId(), c.recordId) << c.stage;
        EXPECT_EQ(run->shotTargetX, run->heroInfo->reach + 300);
    }
}

TEST_F(RunLoop, TheHeroRunsInWhileTheWorldScrolls) {
    GameBattleLayer* run = startRun(3);
    ASSERT_NE(run, nullptr);
    EXPECT_LT(run->hero->getPositionX(), 30);
    const float ground = run->ground[0]->getPositionX();
    frames(10);
    EXPECT_LT(run->ground[0]->getPositionX(), ground) << "the ground scrolls during the entry";
    frames(50);
    EXPECT_FLOAT_EQ(run->hero->getPositionX(), 300);
    EXPECT_EQ(run->runSpeed, 15);
}

TEST_F(RunLoop, TheGroundStripsWrapWithoutAGap) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float w = float(run->groundWidth);
    for (int i = 0; i < 400; ++i) {
        frames(1);
        const float a = run->ground[0]->getPositionX(), b = run->ground[1]->getPositionX();
        ASSERT_FLOAT_EQ(std::abs(a - b), w) << "frame " << i;
        ASSERT_GE(std::min(a, b), -w * 0.5f - 1);
    }
}

TEST_F(RunLoop, EverySecondTracesTheRunsCounters) {
    GameBattleLayer* run = startRun(3);
    ASSERT_NE(run, nullptr);
    frames(100);
    const std::vector<std::string> lines = traced("run");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("sec=1 distance=", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find(" lane=1 speed=15"), std::string::npos) << lines[1];
}

}   // namespace
