// A boss fight in a real run: when the boss comes, the strike's warned lanes
// and the window in which it hurts, and a boss stage won by killing the boss.
#include <set>

#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/RunView.h"
#include "src/data/CSkillInfo.h"
#include "tests/game/battle/RunTaps.h"

namespace {

constexpr int BOSS_STAGE = 2;   // boss 2 at 360 m

// The tests move the run's distance close to a threshold and let the run cover the rest itself, at
// about 6 frames a metre. Frames are 1/50 s, so 1.5 s is 75 frames.
class BossFight : public RunTaps {
protected:
    // A run of the boss stage whose boss walks in a few frames from now, on an
    // empty field (no map elements come while a boss fights).
    GameBattleLayer* bossRun() {
        GameBattleLayer* run = startRun(BOSS_STAGE);
        if (!run) return nullptr;
        // Lets the entry finish before the distance is changed.
        frames(60);
        run->mapElementOver();
        // Stops one metre short, so that the boss is brought in by the run's own step to the
        // stage's distance.
        run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 1});
        frames(6);
        return run;
    }
};

TEST_F(BossFight, TheBossComesAtTheStagesDistance) {
    GameBattleLayer* run = startRun(BOSS_STAGE);
    ASSERT_NE(run, nullptr);
    // The boss is made together with the run and stays hidden until its distance is reached.
    ASSERT_NE(RunView(*run).bossState().boss, nullptr);
    EXPECT_EQ(RunView(*run).bossState().boss->getMonsterInfo()->id, 2);
    EXPECT_FALSE(RunView(*run).bossState().boss->isVisible());
    frames(60);
    // Two metres short: the first 6 frames cover one metre and must not bring the boss, the next 6
    // reach the distance and must.
    run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 2});
    frames(6);
    EXPECT_FALSE(RunView(*run).bossState().bossActive);
    frames(6);
    EXPECT_EQ(RunView(*run).coreState().distance, RunView(*run).coreState().stageInfo->distance);
    EXPECT_TRUE(RunView(*run).bossState().bossActive);
    EXPECT_TRUE(RunView(*run).bossState().boss->isVisible());
    EXPECT_TRUE(RunView(*run).bossState().bossWarning->isVisible());
    // Compares the complete list, so an extra event or another order fails too.
    EXPECT_EQ(traced("event"),
              (std::vector<std::string>{"phase entering", "action 7", "phase running", "boss show 2"}));
}

TEST_F(BossFight, AStageBossAboveTheLastKindIsTheLastKind) {
    // This row is shared by the whole process. It is changed just while startRun() builds the
    // scene and put back before the first assertion, which could otherwise leave the 7 behind for
    // later tests.
    _StageInfo* stage = CSingleton<CStageInfo>::getInstance()->getStageInfoById(BOSS_STAGE);
    const int column = stage->boss;
    stage->boss = 7;
    GameBattleLayer* run = startRun(BOSS_STAGE);
    stage->boss = column;
    ASSERT_NE(run, nullptr);
    ASSERT_NE(RunView(*run).bossState().boss, nullptr);
    EXPECT_EQ(RunView(*run).bossState().boss->getMonsterInfo()->id, 4);
}

TEST_F(BossFight, TheEndlessRunsBossComesAtFiveHundredAndItsCompanionOnlyAfterItsDeath) {
    struct Case {
        bool bossKilled;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{true, {"boss show 4", "boss show 2"}}, Case{false, {"boss show 4"}}}) {
        SCOPED_TRACE(c.bossKilled ? "boss killed" : "boss alive");
        // Each case needs a fresh run, so the fixture is closed and opened by hand. The calls stay
        // paired, because GoogleTest does the first SetUp and the last TearDown itself.
        TearDown();
        SetUp();
        GameBattleLayer* run = startRun(0, true);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(RunView(*run).bossState().boss, nullptr);
        ASSERT_NE(RunView(*run).bossState().bossMates[0], nullptr);
        ASSERT_NE(RunView(*run).bossState().bossMates[1], nullptr);
        frames(60);
        // Enough hit points that the hero outlives the boss's time on the field.
        run->setUpForTest({.heroHp = 999});
        run->setUpForTest({.distance = 499});
        frames(7);
        EXPECT_TRUE(RunView(*run).bossState().bossActive);
        if (c.bossKilled) {
            // Takes away exactly the hit points the boss has left.
            run->arrangeForTest(RunView(*run).bossState().boss,
                                {.hpChange = -RunView(*run).bossState().boss->getMonsterHP()});
            // bossActive does not fall in the same step as the hit points, so this waits up to 100
            // frames; the assertion after it fails if that was not enough.
            for (int i = 0; i < 100 && RunView(*run).bossState().bossActive; ++i) frames(1);
            ASSERT_FALSE(RunView(*run).bossState().bossActive);
        } else {
            run->bossLeave();   // alive, but not fighting
            frames(60);
        }
        // The companion's turn is tested by crossing 2000 m: 13 frames cover the last metre and
        // about one more. It may appear there only if the first boss was killed, not if it merely
        // left.
        run->setUpForTest({.distance = 1999});
        frames(13);
        std::vector<std::string> shown;
        for (const auto& [frame, detail] : events("boss show")) shown.push_back("boss show" + detail);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(RunView(*run).bossState().bossMates[1]->isVisible());   // prepared, never brought in
    }
}

TEST_F(BossFight, TheSprintItemsDistanceDelaysTheBoss) {
    CSkillInfo& skills = *CSingleton<CSkillInfo>::getInstance();
    skills.setUseSkill(0, true);   // a 60-metre starting sprint
    GameBattleLayer* run = startRun(BOSS_STAGE);
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(skills.getUseSkill(0));   // used up by the run
    // The loop ends with the sprint or after 2000 frames, and the next line tells the two apart.
    for (int i = 0; i < 2000 && RunView(*run).skillsState().sprintItemOn; ++i) frames(1);
    ASSERT_FALSE(RunView(*run).skillsState().sprintItemOn);
    EXPECT_EQ(RunView(*run).skillsState().sprintItemDistance, 60);
    run->mapElementOver();
    // Without the delay the boss would be due at once at this distance.
    run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance});
    int shownAt = -1;
    // 61 metres at 6 frames each plus 12 spare frames, 378 in all, is enough for the 60 extra
    // metres. shownAt keeps the distance of the first frame with the boss active; it stays -1 if
    // none comes, which fails the comparison.
    for (int i = 0; i < 61 * 6 + 12 && shownAt < 0; ++i) {
        frames(1);
        if (RunView(*run).bossState().bossActive) shownAt = RunView(*run).coreState().distance;
    }
    EXPECT_EQ(shownAt, RunView(*run).coreState().stageInfo->distance + 60);
}

TEST_F(BossFight, AStrikeHurtsTheMiddleAndTheWarnedLaneOnlyWhileItIsLive) {
    // With seed 1 the first strike warns the bottom lane, the second the top lane.
    for (int lane = 0; lane < 3; ++lane) {
        SCOPED_TRACE("hero in lane " + std::to_string(lane));
        // SetUp() seeds the random numbers with 1 again, so that each round gets the same two
        // strikes and just the hero's lane differs.
        TearDown();
        SetUp();
        GameBattleLayer* run = bossRun();
        ASSERT_NE(run, nullptr);
        // The hero starts in the middle lane 1. A swipe up leads to lane 0, a swipe down to lane
        // 2, and swipe() steps 12 frames so the change is done before the check.
        if (lane == 0) swipe(60);
        if (lane == 2) swipe(-60);
        ASSERT_EQ(RunView(*run).heroState().heroLane, lane);
        // High enough to survive both strikes, so a hit shows as a drop and does not end the run.
        run->setUpForTest({.heroHp = 99});

        std::vector<long> live, hurts;
        float hp = RunView(*run).heroState().heroHp;
        // Samples every frame with the frame count that the trace lines also use, so both can be
        // subtracted from each other. hp is updated each time, which logs one loss once.
        for (int i = 0; i < 800; ++i) {
            frames(1);
            if (RunView(*run).bossState().bossStrikeOn) live.push_back(frameNow());
            if (RunView(*run).heroState().heroHp < hp) hurts.push_back(frameNow());
            hp = RunView(*run).heroState().heroHp;
        }
        const auto strikes = events("strike");
        ASSERT_EQ(strikes.size(), 2u);
        EXPECT_EQ(strikes[0].second, " 2");
        EXPECT_EQ(strikes[1].second, " 0");
        for (std::size_t k = 0; k < 2; ++k) {
            const long cast = strikes[k].first;   // the boss's cast starts the 1.5 s blink
            std::vector<long> window;
            for (long f : live) {
                // Keeps the frames within 200 of this cast, as offsets from it. That separates the
                // two strikes and leaves room beyond the expected end near 87.
                if (f >= cast && f < cast + 200) window.push_back(f - cast);
            }
            ASSERT_FALSE(window.empty());
            // Live from the blink's end (1.5 s) to 0.75 s after the 1-second cast ended.
            EXPECT_NEAR(double(window.front()), 75, 1);
            // 1 s of cast plus 0.75 s is 1.75 s, or 87.5 frames.
            EXPECT_NEAR(double(window.back()), 87, 1.5);
            // The length must equal last - first + 1, so the strike may not switch off in between:
            // 75 to 87 needs 13 entries.
            EXPECT_EQ(window.size(), std::size_t(window.back() - window.front() + 1));

            const int warned = k == 0 ? 2 : 0;
            std::vector<long> hurtHere;
            for (long f : hurts) {
                if (f >= cast && f < cast + 200) hurtHere.push_back(f - cast);
            }
            if (lane == 1 || lane == warned) {
                // The strike is live for about a dozen frames but may take hit points once.
                ASSERT_EQ(hurtHere.size(), 1u) << "strike " << k;
                EXPECT_GE(hurtHere[0], window.front());
                EXPECT_LE(hurtHere[0], window.back());
            } else {
                EXPECT_TRUE(hurtHere.empty()) << "strike " << k << " hurt the unwarned lane";
            }
        }
        // Counts all losses of the 800 frames, so one outside both windows fails here: two for the
        // middle lane, one for either outer lane.
        EXPECT_EQ(hurts.size(), std::size_t(lane == 1 ? 2 : 1));
    }
}

TEST_F(BossFight, WarningLinesBlinkOnTheMiddleAndTheWarnedLane) {
    GameBattleLayer* run = bossRun();
    ASSERT_NE(run, nullptr);
    run->setUpForTest({.heroHp = 99});
    // The loop gives up after 400 frames, and the assertion after it reports a strike that did not
    // come.
    for (int i = 0; i < 400 && events("strike").empty(); ++i) frames(1);
    ASSERT_EQ(events("strike").size(), 1u);
    // Ten frames into the 75-frame blink, so the lines are still shown and already fading.
    frames(10);
    for (const eng::Sprite* line : RunView(*run).bossState().warnLines) EXPECT_TRUE(line->isVisible());
    EXPECT_FLOAT_EQ(RunView(*run).bossState().warnLines[0]->getPositionY(), 245);   // the middle lane
    EXPECT_FLOAT_EQ(RunView(*run).bossState().warnLines[1]->getPositionY(), 145);   // the bottom lane
    EXPECT_EQ(RunView(*run).bossState().warnLines[1]->getLocalZOrder(), 9);
    EXPECT_LT(RunView(*run).bossState().warnLines[0]->getOpacity(), 255);   // fading
    // 10 + 70 = 80 frames after the cast, past the blink's end at 75.
    frames(70);
    for (const eng::Sprite* line : RunView(*run).bossState().warnLines) EXPECT_FALSE(line->isVisible());
    for (const eng::AnimatedSkeleton* marker : RunView(*run).bossState().warnMarkers) EXPECT_FALSE(marker->isVisible());
}

TEST_F(BossFight, ABossThatDiesWhileItsWarningBlinksStrikesNobody) {
    GameBattleLayer* run = bossRun();
    ASSERT_NE(run, nullptr);
    run->setUpForTest({.heroHp = 99});
    for (int i = 0; i < 400 && events("strike").empty(); ++i) frames(1);
    ASSERT_EQ(events("strike").size(), 1u);
    // 20 frames is well inside the blink, so the boss dies before its strike goes live.
    frames(20);
    run->arrangeForTest(RunView(*run).bossState().boss, {.hpChange = -RunView(*run).bossState().boss->getMonsterHP()});
    bool live = false;
    // 200 more frames reach far past the offsets 75 to 87 at which the strike would have been
    // live. The flag is collected over all of them, since a look at the last frame would miss a
    // short strike.
    for (int i = 0; i < 200; ++i) {
        frames(1);
        live = live || RunView(*run).bossState().bossStrikeOn;
    }
    EXPECT_FALSE(live);
    EXPECT_FLOAT_EQ(RunView(*run).heroState().heroHp, 99);
    for (const eng::Sprite* line : RunView(*run).bossState().warnLines) EXPECT_FALSE(line->isVisible());
}

TEST_F(BossFight, AStageBossKilledByAttacksWinsTheStage) {
    GameBattleLayer* run = bossRun();
    ASSERT_NE(run, nullptr);
    run->setUpForTest({.heroHp = 99});
    // Wear the boss down to its last hit point; the kill is the hero's own attack.
    run->arrangeForTest(RunView(*run).bossState().boss,
                        {.hpChange = -(RunView(*run).bossState().boss->getMonsterHP() - 1)});
    frames(60);
    // The score also grows with the distance, so that part is subtracted. The value is taken again
    // before each frame, so the final difference is what the killing frame added and not earlier
    // gains.
    float before = RunView(*run).coreState().score - float(RunView(*run).coreState().distance);
    for (int i = 0; i < 1500 && !RunView(*run).bossState().boss->isDying(); ++i) {
        before = RunView(*run).coreState().score - float(RunView(*run).coreState().distance);
        // Taps at most every 20th pass and just when the attack is ready.
        if (RunView(*run).heroState().attackReady && (i % 20) == 0) tapHud(run, "attackLocation");
        frames(1);
    }
    ASSERT_TRUE(RunView(*run).bossState().boss->isDying());
    EXPECT_FLOAT_EQ(RunView(*run).coreState().score - float(RunView(*run).coreState().distance) - before,
                    100);   // a boss kill scores 100
    EXPECT_EQ(RunView(*run).coreState().killCount, 1);
    frames(2);
    EXPECT_TRUE(RunView(*run).endState().stageWon);
    EXPECT_TRUE(RunView(*run).endState().runEnding);
    std::vector<std::string> ev = traced("event");
    EXPECT_NE(std::find(ev.begin(), ev.end(), "end won"), ev.end());
}

TEST_F(BossFight, TheBossTutorialStopsAtTheBossAndPromptsTheLastHit) {
    // Overrides the number past the tutorial that the fixture sets, so that this run is guided. It
    // has to be done before startRun().
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(33);
    GameBattleLayer* run = startRun(BOSS_STAGE);
    ASSERT_NE(run, nullptr);
    run->setUpForTest({.guideMode = 2});   // as after the stage's earlier tutorial stops
    frames(60);
    run->setUpForTest({.heroHp = 99});
    run->mapElementOver();
    run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 1});
    // The guide stops the run by pausing it, so the pause is the sign that the step has come up;
    // the limit is 600 frames.
    for (int i = 0; i < 600 && !RunView(*run).coreState().paused; ++i) frames(1);
    ASSERT_TRUE(RunView(*run).coreState().paused);
    EXPECT_NE(run->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
    EXPECT_EQ(traced("guide").back(), "33");

    // The attack button completes the step; the boss's last hit point brings the prompt.
    tapHud(run, "attackLocation");
    frames(1);
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), 34);
    EXPECT_FALSE(RunView(*run).coreState().paused);
    frames(30);   // that attack knocks the boss back
    // Leaves one hit point, the state in which the prompt is due; a dead boss would not test it.
    run->arrangeForTest(RunView(*run).bossState().boss,
                        {.hpChange = -(RunView(*run).bossState().boss->getMonsterHP() - 1)});
    for (int i = 0; i < 600 && CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum() == 34; ++i) frames(1);
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), 35);
    // The list must hold exactly one entry, so a prompt repeated on later frames would fail.
    EXPECT_EQ(traced("prompt"), std::vector<std::string>{"BOSS只剩最后一滴血，快给他致命一击！"});
}

}   // namespace
