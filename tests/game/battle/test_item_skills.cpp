// The item skills battle preparation marks, in a real run: the starting
// sprint, the shield after it, the last stand's sprint before the loss, the
// rebirth's fall, rise and sprint, and a distance goal crossed mid-sprint.
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/RunView.h"
#include "src/data/CSkillInfo.h"
#include "tests/game/battle/RunTaps.h"

namespace {

// Skill records of the item skills.
constexpr int SPRINT_60 = 0, SHIELD_5 = 4, LAST_STAND_3 = 8, REBIRTH_50 = 12, SPRINT_220 = 3;
constexpr int STAGE = 4;

class ItemSkills : public RunTaps {
protected:
    // Each test calls this before startRun, so the marks are in place when the run is built.
    static void mark(std::initializer_list<int> skills) {
        for (int skill : skills) CSingleton<CSkillInfo>::getInstance()->setUseSkill(skill, true);
    }
};

TEST_F(ItemSkills, TheShieldStartsOnlyAfterTheSprint) {
    // The shield is listed first on purpose: the sprint must still come first, whatever order the
    // marks are set in.
    mark({SHIELD_5, SPRINT_60});
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(RunView(*run).skillsState().sprintItemOn);
    EXPECT_TRUE(RunView(*run).skillsState().shieldItemOn);
    int sprintSpeedFrames = 0, startDistance = -1;
    // The loop ends when the shield item is used up. The cap of 3000 frames turns a shield that
    // never ends into failed checks instead of a hang.
    for (int i = 0; i < 3000 && RunView(*run).skillsState().shieldItemOn; ++i) {
        frames(1);
        // Adds 1 for each frame run at the sprint's speed of 40.
        sprintSpeedFrames += RunView(*run).coreState().runSpeed == 40;
        // Keeps the metre of the first sprinting frame; -1 means that no sprint has been seen yet.
        if (startDistance < 0 && RunView(*run).skillsState().sprinting)
            startDistance = RunView(*run).coreState().distance;
        // shieldItemOn is true from the start, but while the sprint item is on the shield only
        // waits, so its effect must stay hidden.
        if (RunView(*run).skillsState().sprintItemOn) {
            EXPECT_FALSE(RunView(*run).skillsState().shieldEffect->isVisible());
        }
    }
    const long sprintOn = frameOf("item sprint on"), sprintOff = frameOf("item sprint off");
    const long shieldOn = frameOf("item shield on"), shieldOff = frameOf("item shield off");
    ASSERT_GT(sprintOn, 0);
    EXPECT_GT(sprintOff, sprintOn);
    EXPECT_GT(shieldOn, sprintOff);
    // The shield follows the sprint within two frames, so the hero is not left uncovered for long.
    EXPECT_LE(shieldOn, sprintOff + 2);
    // The sprint runs until metre 60, a metre per 2 frames; the shield's 5 s count 60 hero frames each.
    EXPECT_NEAR(double(sprintOff - sprintOn), 2.0 * (60 - startDistance), 2);
    EXPECT_NEAR(double(shieldOff - shieldOn), 300, 2);
    // At 2 frames a metre, 60 metres take at most 120 frames; the floor of 100 allows for metres
    // run before the sprint began.
    EXPECT_GT(sprintSpeedFrames, 100);
    EXPECT_FALSE(RunView(*run).heroState().heroGuarded);
    // This is the metre where the sprint ends, not a countdown, so it still reads 60 afterwards.
    EXPECT_EQ(RunView(*run).skillsState().sprintItemDistance, 60);
}

TEST_F(ItemSkills, TheLastStandGivesItsSprintThenTheRunIsLost) {
    mark({LAST_STAND_3});
    // Read before the run starts, so the +5 checked at the end is the net change over the whole
    // run.
    const int stamina = CSingleton<CPlayerInfo>::getInstance()->getTili();
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    frames(60);
    run->addHeroHp(-99);
    // No frame is stepped in between: the item catches the lethal loss inside addHeroHp itself.
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::RISE);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, 0);
    GameOverLayer* result = untilResult(run, 1500);
    ASSERT_NE(result, nullptr);
    const long on = frameOf("item laststand on"), off = frameOf("item laststand off");
    ASSERT_GT(on, 0);
    EXPECT_NEAR(double(off - on), 180, 2);   // 3 s of 60 hero frames
    EXPECT_GT(frameOf("end lost"), on);
    // Result 1 is a lost run: the last stand delays the loss but does not turn it into a win.
    EXPECT_EQ(traced("event").back(), "result 1");
    EXPECT_EQ(CSingleton<CPlayerInfo>::getInstance()->getTili(), stamina + 5);
    EXPECT_FALSE(RunView(*run).skillsState().lastStandItemOn);
}

TEST_F(ItemSkills, TheRebirthFallsRisesAndSprintsItsDistance) {
    mark({REBIRTH_50});
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    frames(60);
    run->addHeroHp(-99);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::FALL_AND_SPRINT);
    // The caught fall must not start the end of the run, or there would be no sprint to follow.
    EXPECT_FALSE(RunView(*run).endState().runEnding);
    bool effectShown = false;
    for (int i = 0; i < 200 && !happened("item rebirth on"); ++i) {
        frames(1);
        // Latched, because the effect may be hidden again by the time the sprint starts.
        effectShown = effectShown || RunView(*run).skillsState().rebirthEffect->isVisible();
    }
    EXPECT_TRUE(effectShown);
    ASSERT_TRUE(happened("item rebirth on"));
    EXPECT_EQ(RunView(*run).coreState().runSpeed, 40);
    EXPECT_TRUE(RunView(*run).skillsState().rebirthSprintEffect->isVisible());
    // This sprint is measured from where it begins: started at metre 37 it ends at 87, unlike the
    // starting sprint, which ends at a fixed metre.
    const int from = RunView(*run).coreState().distance;
    for (int i = 0; i < 1000 && !happened("item rebirth off"); ++i) frames(1);
    ASSERT_TRUE(happened("item rebirth off"));
    EXPECT_EQ(RunView(*run).coreState().distance, from + 50);
    // No further hit is dealt: once the sprint is over the run ends by itself, as lost.
    EXPECT_NE(untilResult(run, 200), nullptr);
    EXPECT_EQ(traced("event").back(), "result 1");
}

TEST_F(ItemSkills, ADistanceGoalCrossedDuringTheStartingSprintEndsTheRunOnlyAfterIt) {
    mark({SPRINT_220});
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    for (int i = 0; i < 200 && !happened("item sprint on"); ++i) frames(1);
    ASSERT_TRUE(happened("item sprint on"));
    frames(20);
    run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 1});   // the goal comes mid-sprint
    for (int i = 0; i < 200 && !happened("end won"); ++i) frames(1);
    ASSERT_TRUE(happened("end won"));
    // The distance goal is not counted as passed while sprintItemOn is set, so the win has to come
    // in a later frame than the sprint's end.
    EXPECT_GT(frameOf("end won"), frameOf("item sprint off"));
}

TEST_F(ItemSkills, TheFirstStagesTutorialSprintHandsTheRunToItsGuidedPatterns) {
    // The guide number has to be set before startRun for stage 0 to start as the tutorial.
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(8);
    mark({SPRINT_60});
    GameBattleLayer* run = startRun(0);
    ASSERT_NE(run, nullptr);
    // Guide mode stays 0 during the sprint and turns to 1 only when it ends, with pattern 20 at
    // its first step.
    EXPECT_EQ(RunView(*run).coreState().guideMode, 0);
    for (int i = 0; i < 1000 && !happened("item sprint off"); ++i) frames(1);
    ASSERT_TRUE(happened("item sprint off"));
    EXPECT_EQ(RunView(*run).coreState().guideMode, 1);
    EXPECT_EQ(RunView(*run).mapState().patternId, 20);
    EXPECT_EQ(RunView(*run).mapState().patternStep, 0);
}

}   // namespace
