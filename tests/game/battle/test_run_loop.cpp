// The run's clock on the real scene: metres and map steps per frame, running
// and sprinting, the fever that stops distance and seconds but not the score,
// pausing, and the speed each stage runs at.
#include <algorithm>

#include "src/battle/RunView.h"
#include "src/data/CStageInfo.h"
#include "src/data/TableRecords.h"
#include "tests/game/battle/RunFixture.h"

namespace {

using RunLoop = RunFixture;

// The counts are taken as differences, because the run may already have covered some metres when
// the test gets it. A window of 60 frames divides evenly by both six and two, so 60 / 6 = 10 and
// 60 / 2 = 30 hold wherever in a metre the counting starts.
TEST_F(RunLoop, AMetreEverySixFramesAndEveryTwoWhileSprinting) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const int start = RunView(*run).coreState().distance;
    frames(60);
    EXPECT_EQ(RunView(*run).coreState().distance - start, 10);
    // One point a metre, half a point a coin and one a kill: 10 metres, 3 coins and 2 kills would
    // give 13.5. Halves are exact in a float, so plain equality is enough. The sum holds only
    // while no fever has run, since a fever adds score without metres.
    EXPECT_EQ(RunView(*run).coreState().score, float(RunView(*run).coreState().distance) +
                                                   0.5f * float(RunView(*run).coreState().coinCount) +
                                                   float(RunView(*run).coreState().killCount));

    run->setHeroAction(_HeroAction::SPRINT);
    const int sprintStart = RunView(*run).coreState().distance;
    frames(60);
    EXPECT_EQ(RunView(*run).coreState().distance - sprintStart, 30);
}

TEST_F(RunLoop, AMapStepEvery24FramesAndEverySixSprintingStartingAtOnce) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    // The frames between the next three map steps.
    auto nextGaps = [run] {
        // The caller must stand on the very frame of a step, or the first gap comes out short.
        // Each later gap starts where the one before it ended.
        std::vector<int> gaps;
        for (int i = 0; i < 3; ++i) {
            const int step = RunView(*run).mapState().patternStep;
            int n = 0;
            // Waiting for a different value, not a higher one, also counts the step on which a new
            // pattern starts over.
            while (RunView(*run).mapState().patternStep == step) {
                frames(1);
                ++n;
            }
            gaps.push_back(n);
        }
        return gaps;
    };
    // Find the frame of a step, then count.
    int step = RunView(*run).mapState().patternStep;
    while (RunView(*run).mapState().patternStep == step) frames(1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(nextGaps(), (std::vector<int>{24, 24, 24}));

    // Half of the 24 frames have passed, so no ordinary step is due for another 12, and a step on
    // the next frame can only come from the sprint.
    frames(12);   // mid cycle
    step = RunView(*run).mapState().patternStep;
    run->setHeroAction(_HeroAction::SPRINT);
    frames(1);
    EXPECT_NE(RunView(*run).mapState().patternStep, step) << "a sprint entered mid cycle steps on the next frame";
    EXPECT_EQ(nextGaps(), (std::vector<int>{6, 6, 6}));
}

TEST_F(RunLoop, TheFeverStopsDistanceAndSecondsWhileTheScoreGrows) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    // A meter of 200 starts the fever on the next frame and moves on to 201, the first value of
    // the lock that keeps coins from filling it again.
    run->setUpForTest({.coinMeter = 200});
    frames(1);
    EXPECT_TRUE(RunView(*run).pickupsState().feverOn);
    EXPECT_EQ(RunView(*run).pickupsState().coinMeter, 201);
    EXPECT_TRUE(RunView(*run).heroState().heroGuarded);
    // The fever switches the map to one of four patterns, 21 to 24, and the test accepts whichever
    // was picked.
    EXPECT_GE(RunView(*run).mapState().patternId, 21);
    EXPECT_LE(RunView(*run).mapState().patternId, 24);
    EXPECT_EQ(traced("event").back(), "fever on");

    frames(40);   // the white flash reaches full and the fever sprint starts
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::SPRINT);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, 40);
    // These are read only once the sprint is under way, so metres run before the fever cannot blur
    // the comparison.
    const int distance = RunView(*run).coreState().distance, seconds = RunView(*run).coreState().runSeconds;
    const float score = RunView(*run).coreState().score;
    frames(200);
    EXPECT_EQ(RunView(*run).coreState().distance, distance);
    EXPECT_EQ(RunView(*run).coreState().runSeconds, seconds);
    // At sprint pace 200 frames are worth 200 / 2 = 100 points, so a bound of 90 leaves a little
    // slack.
    EXPECT_GT(RunView(*run).coreState().score, score + 90);
    EXPECT_EQ(RunView(*run).pickupsState().coinMeter, 201) << "the meter's lock waits while the fever runs";

    // 100 map steps at sprint pace end it.
    int n = 0;
    // 100 steps of six frames are about 600 frames in all, part of them already run. The cap of
    // 1000 turns a fever that never ends into a failed check below instead of a hang.
    while (RunView(*run).pickupsState().feverOn && n < 1000) {
        frames(1);
        ++n;
    }
    EXPECT_FALSE(RunView(*run).pickupsState().feverOn);
    EXPECT_EQ(RunView(*run).pickupsState().feverSteps, 0);
    frames(40);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::RUN);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, RunView(*run).coreState().baseSpeed);
    EXPECT_FALSE(RunView(*run).heroState().heroGuarded);
    const std::vector<std::string> events = traced("event");
    // The whole list is searched, because other events may have been traced in the 40 frames since
    // the fever ended.
    EXPECT_NE(std::find(events.begin(), events.end(), "fever off"), events.end());
}

TEST_F(RunLoop, PausingStopsTheWorldAndResumingRestoresTheStageSpeed) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->setHeroAction(_HeroAction::SPRINT);
    // 40 is the speed of the fever's sprint, well away from the stage's 15, so resuming has a
    // wrong value to replace.
    run->setUpForTest({.runSpeed = 40});
    run->pauseGame(true);
    const int distance = RunView(*run).coreState().distance;
    frames(30);
    EXPECT_EQ(RunView(*run).coreState().distance, distance);
    // A time scale of 0 freezes the hero's own animation as well, not just the scrolling.
    EXPECT_EQ(RunView(*run).heroState().hero->getTimeScale(), 0);
    EXPECT_TRUE(RunView(*run).coreState().paused);
    run->pauseGame(false);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, RunView(*run).coreState().baseSpeed) << "also after a sprint";
    EXPECT_EQ(RunView(*run).heroState().hero->getTimeScale(), 1);
    EXPECT_FALSE(RunView(*run).coreState().paused);
}

TEST_F(RunLoop, FirstThreeStagesRunSlowerAndTheEndlessRunUsesTheFirstRecord) {
    struct Case {
        int stage;
        bool endless;
        int speed, recordId;
    };
    // The first and last rows share record 0 but run at 10 and 15, so the speed does not follow
    // from the record alone: the endless run takes the first record yet keeps the full speed.
    const Case cases[] = {{0, false, 10, 0}, {2, false, 10, 2}, {3, false, 15, 3}, {5, true, 15, 0}};
    for (const Case& c : cases) {
        GameBattleLayer* run = startRun(c.stage, c.endless);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(RunView(*run).coreState().baseSpeed, c.speed) << c.stage;
        EXPECT_EQ(run->stageId(), c.recordId) << c.stage;
        // The 300 is the x at which the hero settles after the entry, so the target lies one reach
        // ahead of that place.
        EXPECT_EQ(RunView(*run).heroState().shotTargetX, RunView(*run).heroState().heroInfo->reach + 300);
    }
}

TEST_F(RunLoop, TheHeroRunsInWhileTheWorldScrolls) {
    GameBattleLayer* run = startRun(3);
    ASSERT_NE(run, nullptr);
    EXPECT_LT(RunView(*run).heroState().hero->getPositionX(), 30);
    const float ground = RunView(*run).ground()[0]->getPositionX();
    frames(10);
    EXPECT_LT(RunView(*run).ground()[0]->getPositionX(), ground) << "the ground scrolls during the entry";
    // With the ten frames above this makes 60, by which time the hero has come from left of 30 to
    // his resting place at 300.
    frames(50);
    EXPECT_FLOAT_EQ(RunView(*run).heroState().hero->getPositionX(), 300);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, 15);
}

TEST_F(RunLoop, TheGroundStripsWrapWithoutAGap) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float w = float(RunView(*run).coreState().groundWidth);
    for (int i = 0; i < 400; ++i) {
        frames(1);
        const float a = RunView(*run).ground()[0]->getPositionX(), b = RunView(*run).ground()[1]->getPositionX();
        // The strips must stay exactly one width apart even on the frame in which one jumps to the
        // other side. Asserting stops at the first bad frame instead of reporting hundreds.
        ASSERT_FLOAT_EQ(std::abs(a - b), w) << "frame " << i;
        ASSERT_GE(std::min(a, b), -w * 0.5f - 1);
    }
}

TEST_F(RunLoop, EverySecondTracesTheRunsCounters) {
    GameBattleLayer* run = startRun(3);
    ASSERT_NE(run, nullptr);
    frames(100);
    const std::vector<std::string> lines = traced("run");
    // The size is asserted because both lines are indexed below. The first line is already second
    // 1, so nothing is traced for second 0.
    ASSERT_EQ(lines.size(), 2u);
    // Finding the text at position 0 with rfind is a test for a prefix, so the values after it
    // stay free.
    EXPECT_EQ(lines[0].rfind("sec=1 distance=", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find(" lane=1 speed=15"), std::string::npos) << lines[1];
}

}   // namespace
