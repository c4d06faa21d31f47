// The hero's skill and the assist hero in a real run, through the HUD's
// buttons: the energy the skill needs and gives back, each hero's cast, and
// the assist hero's card check, jump in and leaving.
#include "engine/core/Sprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/BattleSkillButton.h"
#include "src/battle/RunView.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "tests/game/battle/RunTaps.h"

namespace {

// Real runs are driven by taps on the HUD and judged by the run's state and its event trace. Two
// abilities are covered that lock each other out: the hero's skill, which needs full energy, and
// the assist hero's summon, which needs an assigned hero and a card. Each stops the world by
// setting the run speed to 0 and must give the base speed back. Hero, assist hero and cards are
// set before the run starts; then frames of 0.02 s are stepped until the ability has ended.
constexpr int ASSIST_CARD = 31;
constexpr int STAGE = 4;   // an ordinary stage: a 397-metre goal, speed 15

class HeroSkills : public RunTaps {
protected:
    static CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }
    static CItemInfo& items() { return *CSingleton<CItemInfo>::getInstance(); }

    // A run on its way, the field kept empty and the hero beyond harm's reach.
    GameBattleLayer* running(int hero = 0) {
        // The run takes its hero from the account, so the choice has to be made before startRun.
        CSingleton<CPlayerInfo>::getInstance()->setUseHeroId(hero);
        GameBattleLayer* run = startRun(STAGE);
        // Null is handed on, so that each test stops at its own assertion before it uses the run.
        if (!run) return nullptr;
        frames(60);
        run->setUpForTest({.heroHp = 99});
        return run;
    }
    // Counts trace entries and not the active flag, so a cast that is already over still counts.
    int skillCasts() const { return int(events("skill").size()); }

    void SetUp() override {
        RunTaps::SetUp();
        // These records are shared by the whole process, so loading them again drops whatever the
        // test before had assigned.
        heroes().load();   // no assist hero assigned
        items().load();    // no cards
    }
};

TEST_F(HeroSkills, TheButtonDoesNothingBelowFullEnergyOrWhileTheAssistHeroIsOut) {
    heroes().setHelpHeroId(0, 2);
    items().setItemCount(ASSIST_CARD, 1);
    GameBattleLayer* run = running();
    ASSERT_NE(run, nullptr);

    // Energy comes in steps of 4, so 96 is the last value before full and the refusal is checked
    // right at the edge.
    run->setUpForTest({.skillEnergy = 96});
    tapHud(run, "skillLocation");
    frames(1);
    EXPECT_EQ(skillCasts(), 0);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::RUN);
    // A refused press must not touch the world's speed, which a real cast sets to 0.
    EXPECT_EQ(RunView(*run).coreState().runSpeed, RunView(*run).coreState().baseSpeed);
    // The loop gives up after 60 frames, or 1.2 s, so energy that never fills fails the assertion
    // below and does not hang the test.
    for (int i = 0; i < 60 && RunView(*run).skillsState().skillEnergy < 100; ++i)
        frames(1);   // one 1-second step: 96 + 4
    ASSERT_EQ(RunView(*run).skillsState().skillEnergy, 100);

    tapHud(run, "callLocation");
    frames(5);
    ASSERT_TRUE(RunView(*run).skillsState().summonActive);
    tapHud(run, "skillLocation");
    frames(1);
    EXPECT_EQ(skillCasts(), 0);
    // The refusal costs nothing: the energy is still full, and the same button casts once the
    // summon is over.
    EXPECT_EQ(RunView(*run).skillsState().skillEnergy, 100);

    for (int i = 0; i < 400 && RunView(*run).skillsState().summonActive; ++i) frames(1);
    ASSERT_FALSE(RunView(*run).skillsState().summonActive);
    frames(60);
    tapHud(run, "skillLocation");
    frames(1);
    ASSERT_EQ(events("skill").size(), 1u);
    EXPECT_EQ(events("skill")[0].second, " 0");
}

TEST_F(HeroSkills, ACastLeavesThirtyFourEnergyAndIsReadyAgainSeventeenSecondsLater) {
    GameBattleLayer* run = running();
    ASSERT_NE(run, nullptr);
    tapHud(run, "skillLocation");
    frames(1);
    ASSERT_EQ(skillCasts(), 1);
    // The 34 left over sets the wait: sixteen steps of 4 reach 98, and the seventeenth is cut off
    // at 100.
    EXPECT_EQ(RunView(*run).skillsState().skillEnergy, 34);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, 0);   // the world waits for the cast
    // The two indicators take turns: the progress shows while the energy refills, the glow once it
    // is full.
    EXPECT_TRUE(RunView(*run).skillsState().skillButton->getProgress()->isVisible());
    EXPECT_FALSE(RunView(*run).skillsState().skillButton->getReadyGlow()->isVisible());

    // A second press meanwhile casts nothing.
    tapHud(run, "skillLocation");
    frames(1);
    EXPECT_EQ(skillCasts(), 1);

    int seconds = 0;
    int energy = RunView(*run).skillsState().skillEnergy;
    // Counts changes of the energy, not frames. Each change must be exactly one step, so a skipped
    // or doubled step fails by itself. The limit of 1000 frames is 20 s, a little more than the 17
    // expected.
    for (int i = 0; i < 20 * 50 && RunView(*run).skillsState().skillEnergy < 100; ++i) {
        frames(1);
        if (RunView(*run).skillsState().skillEnergy != energy) {
            EXPECT_EQ(RunView(*run).skillsState().skillEnergy, std::min(100, energy + 4));
            energy = RunView(*run).skillsState().skillEnergy;
            ++seconds;
        }
    }
    EXPECT_EQ(seconds, 17);
    EXPECT_TRUE(RunView(*run).skillsState().skillButton->getReadyGlow()->isVisible());
    EXPECT_FALSE(RunView(*run).skillsState().skillButton->getProgress()->isVisible());
}

TEST_F(HeroSkills, EveryHerosCastStopsTheWorldAndEndsItsSkill) {
    for (int hero = 0; hero < 5; ++hero) {
        SCOPED_TRACE("hero " + std::to_string(hero));
        // Starts each hero from a fresh fixture, so no energy, running skill or trace entry
        // carries over from the hero before.
        TearDown();
        SetUp();
        GameBattleLayer* run = running(hero);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(RunView(*run).skillsState().heroSkill, nullptr);
        tapHud(run, "skillLocation");
        frames(1);
        EXPECT_TRUE(RunView(*run).skillsState().skillActive);
        EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::SKILL);
        // These flags stay set once seen. The flash, the skill figure and the hitting phase may
        // each last for only part of the skill, so they are sampled every frame; a look after the
        // loop would miss them.
        bool flashed = false, shown = false, hitting = false;
        int stoppedFrames = 0;
        for (int i = 0; i < 30 * 50 && RunView(*run).skillsState().skillActive; ++i) {
            frames(1);
            flashed = flashed || RunView(*run).skillsState().flashEffect->isVisible();
            shown = shown || RunView(*run).skillsState().heroSkill->isVisible();
            hitting = hitting || RunView(*run).skillsState().skillHitting;
            // Adds 1 for each frame in which the world stands still. The 1-second cast is 50
            // frames of 0.02 s, and the margin of 2 allows for its edges.
            stoppedFrames += RunView(*run).coreState().runSpeed == 0;
        }
        EXPECT_FALSE(RunView(*run).skillsState().skillActive);
        EXPECT_FALSE(RunView(*run).skillsState().skillHitting);
        EXPECT_TRUE(flashed);
        EXPECT_TRUE(shown);
        // True is expected for heroes 0, 2, 3 and 4; for hero 1 the hitting flag must stay false
        // throughout.
        EXPECT_EQ(hitting, hero != 1);       // the sweep hits by where it is, not by a phase
        EXPECT_NEAR(stoppedFrames, 50, 2);   // the 1-second cast
        EXPECT_EQ(RunView(*run).coreState().runSpeed, RunView(*run).coreState().baseSpeed);
        EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::RUN);
        EXPECT_TRUE(RunView(*run).heroState().hero->isVisible());
        EXPECT_FALSE(RunView(*run).dimLayer()->isVisible());
    }
}

TEST_F(HeroSkills, SummoningWithoutAnAssistHeroOrACardShowsThePromptAndChangesNothing) {
    struct Case {
        int assist, cards;
    };
    // One case has cards but no assist hero, the other an assist hero but no card. Both must end
    // in the same prompt.
    for (const Case c : {Case{-1, 5}, Case{2, 0}}) {
        SCOPED_TRACE("assist " + std::to_string(c.assist) + " cards " + std::to_string(c.cards));
        TearDown();
        SetUp();
        // With -1 nothing is assigned, and the hero keeps the empty place that SetUp loaded.
        if (c.assist >= 0) heroes().setHelpHeroId(0, c.assist);
        items().setItemCount(ASSIST_CARD, c.cards);
        GameBattleLayer* run = running();
        ASSERT_NE(run, nullptr);
        // Remembered for the check after the press, since an accepted summon would have set the
        // speed to 0.
        const int speed = RunView(*run).coreState().runSpeed;
        tapHud(run, "callLocation");
        frames(1);
        EXPECT_EQ(traced("prompt"), std::vector<std::string>{"援助卡数量不足，请至成就商城兑换！"});
        EXPECT_FALSE(RunView(*run).skillsState().summonActive);
        EXPECT_EQ(RunView(*run).coreState().runSpeed, speed);
        EXPECT_FLOAT_EQ(RunView(*run).heroState().hero->getTimeScale(), 1);
        EXPECT_TRUE(events("summon").empty());
        EXPECT_EQ(items().getItemCount(ASSIST_CARD), c.cards);
    }
}

TEST_F(HeroSkills, TheAssistHeroJumpsInCastsAndLeavesWithoutUsingACard) {
    for (int assist : {0, 1, 2, 3}) {
        SCOPED_TRACE("assist " + std::to_string(assist));
        TearDown();
        SetUp();
        // The running hero is kept different from the assisting one: hero 4 runs when 0 assists,
        // hero 0 runs when 1, 2 or 3 does.
        const int hero = assist == 0 ? 4 : 0;
        heroes().setHelpHeroId(hero, assist);
        items().setItemCount(ASSIST_CARD, 2);
        GameBattleLayer* run = running(hero);
        ASSERT_NE(run, nullptr);
        // The assist hero exists before the button is pressed, so it has to be assigned before the
        // run starts.
        ASSERT_NE(RunView(*run).skillsState().helpHero, nullptr);

        tapHud(run, "callLocation");
        frames(1);
        EXPECT_EQ(events("summon").size(), 1u);
        EXPECT_TRUE(RunView(*run).skillsState().summonActive);
        EXPECT_EQ(RunView(*run).coreState().runSpeed, 0);
        EXPECT_FLOAT_EQ(RunView(*run).heroState().hero->getTimeScale(), 0);   // the hero waits, frozen
        EXPECT_TRUE(RunView(*run).skillsState().helpHero->isVisible());
        frames(30);   // the 0.6 s jump
        // The jump lands 120 units ahead of the running hero.
        EXPECT_NEAR(RunView(*run).skillsState().helpHero->getPositionX(),
                    RunView(*run).heroState().hero->getPositionX() + 120, 1);

        // The hero's skill waits while the assist hero is out, and vice versa.
        tapHud(run, "skillLocation");
        bool skillShown = false;
        // At most 400 frames, or 8 s, are allowed for the summon to end. The assist hero's skill
        // is sampled on the way because it may be hidden again by then.
        for (int i = 0; i < 400 && RunView(*run).skillsState().summonActive; ++i) {
            frames(1);
            skillShown = skillShown || RunView(*run).skillsState().helpHeroSkill->isVisible();
        }
        EXPECT_FALSE(RunView(*run).skillsState().summonActive);
        EXPECT_TRUE(skillShown);
        // Read after the summon has ended, so the press made during it was dropped and not saved
        // up for later.
        EXPECT_EQ(skillCasts(), 0);
        frames(60);
        EXPECT_EQ(RunView(*run).coreState().runSpeed, RunView(*run).coreState().baseSpeed);
        // The summon froze the hero with a time scale of 0; if 1 were not put back, the world
        // would move on around a hero standing still.
        EXPECT_FLOAT_EQ(RunView(*run).heroState().hero->getTimeScale(), 1);
        EXPECT_FALSE(RunView(*run).skillsState().helpHero->isVisible());
        EXPECT_EQ(items().getItemCount(ASSIST_CARD), 2);
    }
}

TEST_F(HeroSkills, TheSummonWaitsWhileTheHerosSkillRuns) {
    heroes().setHelpHeroId(0, 2);
    items().setItemCount(ASSIST_CARD, 1);
    GameBattleLayer* run = running();
    ASSERT_NE(run, nullptr);
    tapHud(run, "skillLocation");
    // 10 frames are 0.2 s, well inside the 1-second cast, so the summon is pressed while the skill
    // is still running.
    frames(10);
    tapHud(run, "callLocation");
    frames(1);
    EXPECT_FALSE(RunView(*run).skillsState().summonActive);
    EXPECT_TRUE(events("summon").empty());
}

TEST_F(HeroSkills, InATutorialRunTheButtonsActOnlyAtTheirSteps) {
    heroes().setHelpHeroId(0, 2);
    items().setItemCount(ASSIST_CARD, 1);
    struct Case {
        int stage, step;
        const char* button;
        int nextStep;   // the step after the press (unchanged when ignored)
        bool acts;
    };
    // Acting and advancing are separate: at stage 2, step 33 the skill is cast but the step stays.
    // The rows that must not act press a button at a step or stage where it is not due, such as
    // the skill at step 24 when its turn is 25.
    const Case cases[] = {
        {0, 11, "skillLocation", 12, true}, {1, 25, "skillLocation", 26, true}, {1, 24, "skillLocation", 24, false},
        {1, 26, "callLocation", 27, true},  {2, 33, "skillLocation", 33, true}, {3, 40, "skillLocation", 40, false},
        {0, 40, "callLocation", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " stage " + std::to_string(c.stage) + " step " + std::to_string(c.step));
        TearDown();
        SetUp();
        // SetUp has just reloaded the hero and item records, so the assist hero and the card have
        // to be given again in every case.
        heroes().setHelpHeroId(0, 2);
        items().setItemCount(ASSIST_CARD, 1);
        CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(c.step);
        GameBattleLayer* run = startRun(c.stage);
        ASSERT_NE(run, nullptr);
        frames(60);
        // The tutorial state is set up by hand: first the mode, then the pause, then the guide
        // step, so that the tap meets a run already waiting at that step.
        run->setUpForTest({.guideMode = 2});
        run->pauseGame(true);
        run->showGuideStep(c.step);
        tapHud(run, c.button);
        frames(1);
        EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), c.nextStep);
        // Either flag counts, because a row may press the skill button or the call button.
        const bool acted = RunView(*run).skillsState().skillActive || RunView(*run).skillsState().summonActive;
        EXPECT_EQ(acted, c.acts);
        // A press that moves the step on must also take the guide away. Where the step stays,
        // nothing is checked about the guide.
        if (c.nextStep != c.step) {
            EXPECT_EQ(run->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
        }
    }
}

}   // namespace
