// Where two of the run's rules meet in the same moment: a swipe while a blocker
// holds the hero, a key or a button pressed while the run ends or sprints, a
// fall after the goal, a boss killed mid-strike, a skill ending under a shield
// and the second-life items after an ordinary hit. Each case is played through
// the run's own inputs and rules, frame by frame.
#include "src/battle/BattleLanes.h"
#include "src/battle/RunView.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/misc/CSetupLayer.h"
#include "tests/game/battle/RunTaps.h"

namespace {

constexpr int STAGE = 4;        // an ordinary stage: a 397-metre goal, speed 15
constexpr int BOSS_STAGE = 2;   // boss 2 at 360 m
constexpr int ASSIST_CARD = 31;
constexpr int SHIELD_5 = 4, LAST_STAND_3 = 8, REBIRTH_50 = 12;   // item skill records

class RunCrossings : public RunTaps {
protected:
    void SetUp() override {
        RunTaps::SetUp();
        heroes().load();
        items().load();
    }
    static CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }
    static CItemInfo& items() { return *CSingleton<CItemInfo>::getInstance(); }
    static void mark(int skill) { CSingleton<CSkillInfo>::getInstance()->setUseSkill(skill, true); }

    // A run of STAGE on its way with the hero out of harm's reach.
    GameBattleLayer* running() {
        GameBattleLayer* run = startRun(STAGE);
        if (!run) return nullptr;
        frames(60);
        run->setUpForTest({.heroHp = 99});
        return run;
    }
    // A fresh run of STAGE (the case before it torn down) with an assist hero and its card.
    GameBattleLayer* freshRunWithAnAssist() {
        TearDown();
        SetUp();
        heroes().setHelpHeroId(0, 2);
        items().setItemCount(ASSIST_CARD, 1);
        return running();
    }
    // Steps until the stage's goal is reached (the world then slows to its stop).
    void untilGoal(GameBattleLayer* run) {
        run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 1});
        for (int i = 0; i < 30 && !happened("end won"); ++i) frames(1);
        ASSERT_TRUE(happened("end won"));
    }
    // Steps until the coin fever has flashed on (its sprint starts 0.7 s later).
    void untilFever(GameBattleLayer* run) {
        run->setUpForTest({.coinMeter = 200});
        for (int i = 0; i < 30 && !happened("fever on"); ++i) frames(1);
        ASSERT_TRUE(happened("fever on"));
    }
    static bool pauseFaceOpen(GameBattleLayer* run) {
        for (eng::Node* child : run->getChildren()) {
            if (dynamic_cast<CSetupLayer*>(child)) return true;
        }
        return false;
    }
    std::size_t results() const { return events("result").size(); }
};

TEST_F(RunCrossings, ASwipeOutOfABlockersHoldMovesTheHeroToItsNewLane) {
    // The hold ends by the lane change itself, or by a hit's guard just before the swipe.
    for (bool guardedFirst : {false, true}) {
        SCOPED_TRACE(guardedFirst ? "released by a hit, then a swipe" : "released by the swipe");
        TearDown();
        SetUp();
        GameBattleLayer* run = settledRun(3);
        ASSERT_NE(run, nullptr);
        run->setUpForTest({.heroHp = 99});
        placeAhead(run, RunView(*run).foesState().blockers[0], 1, 50);
        for (int i = 0; i < 10 && !RunView(*run).heroState().obstacleBlocked; ++i) frames(1);
        ASSERT_TRUE(RunView(*run).heroState().obstacleBlocked);
        frames(5);
        ASSERT_LT(RunView(*run).heroState().hero->getPositionX(), RunView(*run).heroState().heroX);   // carried back
        if (guardedFirst) {
            run->addHeroHp(-1);
            frames(5);
            ASSERT_FALSE(RunView(*run).heroState().obstacleBlocked);
        }
        input()->keyPressed(eng::KeyCode::UP);
        ASSERT_EQ(RunView(*run).heroState().heroLane, 0);
        frames(10);
        EXPECT_NEAR(RunView(*run).heroState().hero->getPositionY(), BattleLanes::heroY(0), 0.5)
            << "drawn where it counts";
        frames(60);
        EXPECT_NEAR(RunView(*run).heroState().hero->getPositionY(), BattleLanes::heroY(0), 0.5);
        EXPECT_NEAR(RunView(*run).heroState().hero->getPositionX(), RunView(*run).heroState().heroX, 0.5)
            << "back at its running x";
        input()->keyPressed(eng::KeyCode::DOWN);
        frames(15);
        EXPECT_EQ(RunView(*run).heroState().heroLane, 1) << "the next swipe still switches";
        EXPECT_NEAR(RunView(*run).heroState().hero->getPositionY(), BattleLanes::heroY(1), 0.5);
    }
}

TEST_F(RunCrossings, EscapeOverAResultScreenOpensNoPauseFace) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "the endless run's end" : "a won stage");
        TearDown();
        SetUp();
        GameBattleLayer* run = endless ? startRun(0, true) : running();
        ASSERT_NE(run, nullptr);
        if (endless) {
            frames(60);
            run->addHeroHp(-99);
        } else {
            untilGoal(run);
        }
        // Neither while the world slows down nor over the result.
        input()->keyPressed(eng::KeyCode::ESCAPE);
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        GameOverLayer* result = untilResult(run, 800);
        ASSERT_NE(result, nullptr);
        frames(30);
        input()->keyPressed(eng::KeyCode::ESCAPE);
        input()->keyPressed(eng::KeyCode::BACK);
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        EXPECT_FALSE(pauseFaceOpen(run));
    }
}

TEST_F(RunCrossings, AFallAfterTheGoalLeavesTheStageWonWithOneResult) {
    const int stamina = player().getTili();
    GameBattleLayer* run = running();
    ASSERT_NE(run, nullptr);
    untilGoal(run);
    frames(10);   // the world is slowing down
    run->addHeroHp(-99);
    EXPECT_NE(RunView(*run).heroState().heroAction, _HeroAction::DIE);
    ASSERT_NE(untilResult(run, 800), nullptr);
    frames(200);
    EXPECT_EQ(results(), 1u);
    EXPECT_EQ(traced("event").back(), "result 0");
    EXPECT_FALSE(happened("end lost"));
    EXPECT_EQ(player().getTili(), stamina) << "no stamina back for a won stage";
}

TEST_F(RunCrossings, TheSkillOrTheSummonPressedWhileTheWorldStopsIsIgnored) {
    // The goal reached (the win's slowing down), and the hero falling.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "after the goal" : "while the hero falls");
        GameBattleLayer* run = freshRunWithAnAssist();
        ASSERT_NE(run, nullptr);
        if (won) {
            untilGoal(run);
        } else {
            run->addHeroHp(-99);
        }
        frames(5);
        tapHud(run, "skillLocation");
        tapHud(run, "callLocation");
        input()->keyPressed(eng::KeyCode::S);
        input()->keyPressed(eng::KeyCode::E);
        ASSERT_NE(untilResult(run, 800), nullptr);
        const float score = RunView(*run).coreState().score;
        frames(200);
        EXPECT_TRUE(events("skill").empty());
        EXPECT_TRUE(events("summon").empty());
        EXPECT_EQ(RunView(*run).coreState().runSpeed, 0) << "the world stays stopped under the result";
        EXPECT_FLOAT_EQ(RunView(*run).coreState().score, score);
        EXPECT_TRUE(RunView(*run).heroState().hero->isVisible());
        EXPECT_EQ(results(), 1u);
    }
}

TEST_F(RunCrossings, TheFeverSprintKeepsItsSpeedWhateverIsPressedOnTheWay) {
    // Pressed inside the fever's first flash, and once the sprint runs.
    for (int pressAfter : {5, 60}) {
        SCOPED_TRACE("pressed " + std::to_string(pressAfter) + " frames into the fever");
        GameBattleLayer* run = freshRunWithAnAssist();
        ASSERT_NE(run, nullptr);
        untilFever(run);
        frames(pressAfter);
        tapHud(run, "skillLocation");
        tapHud(run, "callLocation");
        frames(100);
        EXPECT_TRUE(events("skill").empty());
        EXPECT_TRUE(events("summon").empty());
        EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::SPRINT);
        EXPECT_EQ(RunView(*run).coreState().runSpeed, 40);
    }
}

TEST_F(RunCrossings, ASecondLifeItemStillCatchesTheFallAfterAnOrdinaryHit) {
    const std::pair<int, _HeroAction> items[] = {{LAST_STAND_3, _HeroAction::RISE},
                                                 {REBIRTH_50, _HeroAction::FALL_AND_SPRINT}};
    for (const auto& [item, caught] : items) {
        SCOPED_TRACE("item skill " + std::to_string(item));
        TearDown();
        SetUp();
        mark(item);
        GameBattleLayer* run = startRun(STAGE);
        ASSERT_NE(run, nullptr);
        frames(60);
        run->addHeroHp(-1);
        ASSERT_TRUE(RunView(*run).heroState().hitBlink);
        frames(70);
        EXPECT_FALSE(RunView(*run).heroState().heroGuarded) << "the blink of an ordinary hit ends";
        EXPECT_FALSE(RunView(*run).heroState().hitBlink);
        EXPECT_TRUE(RunView(*run).heroState().hero->isVisible());
        run->addHeroHp(-99);
        EXPECT_EQ(RunView(*run).heroState().heroAction, caught);
    }
}

TEST_F(RunCrossings, TheSwordSkillEndingUnderTheShieldLeavesTheHeroGuarded) {
    mark(SHIELD_5);
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    for (int i = 0; i < 100 && !happened("item shield on"); ++i) frames(1);
    ASSERT_TRUE(happened("item shield on"));
    tapHud(run, "skillLocation");
    ASSERT_EQ(events("skill").size(), 1u);
    for (int i = 0; i < 250 && RunView(*run).skillsState().skillActive; ++i) frames(1);
    ASSERT_FALSE(RunView(*run).skillsState().skillActive);
    ASSERT_TRUE(RunView(*run).skillsState().shieldEffect->isVisible());
    EXPECT_TRUE(RunView(*run).heroState().heroGuarded) << "the shield still shows";
    for (int i = 0; i < 300 && RunView(*run).skillsState().shieldEffect->isVisible(); ++i) {
        frames(1);
        if (RunView(*run).skillsState().shieldEffect->isVisible()) {
            ASSERT_TRUE(RunView(*run).heroState().heroGuarded);
        }
    }
    EXPECT_FALSE(RunView(*run).skillsState().shieldEffect->isVisible());
    EXPECT_FALSE(RunView(*run).heroState().heroGuarded);
}

TEST_F(RunCrossings, ABossKilledAfterItsCastStillLaunchesItsWholeStrike) {
    GameBattleLayer* run = startRun(BOSS_STAGE);
    ASSERT_NE(run, nullptr);
    frames(60);
    run->mapElementOver();
    run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 1});
    run->setUpForTest({.heroHp = 99});
    for (int i = 0; i < 600 && !RunView(*run).bossState().strikeLaunched[0]; ++i) frames(1);
    ASSERT_TRUE(RunView(*run).bossState().strikeLaunched[0]) << "the boss cast";
    run->arrangeForTest(RunView(*run).bossState().boss, {.hpChange = -RunView(*run).bossState().boss->getMonsterHP()});
    frames(60);
    ASSERT_TRUE(RunView(*run).bossState().boss->isDying());
    EXPECT_EQ(std::count(RunView(*run).bossState().strikeLaunched.begin(),
                         RunView(*run).bossState().strikeLaunched.end(), true),
              6);
}

}   // namespace
