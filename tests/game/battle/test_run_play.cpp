// Whole runs on the real scene: a player who only touches the screen reaches
// the goal of the first stage, a hero who runs into obstacles dies, the pause
// button's face leaves for the hub without a result, and the tutorial's stops.
#include <algorithm>

#include "engine/ui/Button.h"
#include "src/battle/RunView.h"
#include "src/data/TableRecords.h"
#include "src/misc/CSetupLayer.h"
#include "tests/game/battle/RunFixture.h"

namespace {

using RunPlay = RunFixture;

// What a player sees ahead in a lane: the nearest standing danger in front of the hero.
struct Danger {
    // The huge distance stands for an empty lane, so a lane without danger compares as the one
    // with the most room.
    float dx = 1e9f;
    bool monster = false;
};
// Looks through monsters, hazards and blockers in turn and keeps the nearest. It reads the scene
// without changing it, so the player below can ask about each lane as often as it likes.
Danger dangerAhead(const GameBattleLayer* run, int lane) {
    Danger d;
    const float heroX = RunView(*run).heroState().hero->getPositionX();
    auto consider = [&](const eng::Node* node, int nodeLane, bool standing, bool monster) {
        // Hidden nodes are not in play, and a dying monster or a destroyed obstacle no longer
        // stands in the way even if it can still be seen.
        if (!node->isVisible() || nodeLane != lane || !standing) return;
        const float dx = node->getPositionX() - heroX;
        // A danger up to 40 points behind the hero still counts, so a lane with something right
        // beside him does not look free. On equal distances the first one found stays, which puts
        // monsters before obstacles.
        if (dx > -40 && dx < d.dx) d = {dx, monster};
    };
    for (const MonsterSkeleton* m : RunView(*run).foesState().monsters)
        consider(m, m->getLocationState(), !m->isDying(), true);
    for (const ObstacleSkeleton* o : RunView(*run).foesState().hazards)
        consider(o, o->getLocationState(), !o->isDestroyed(), false);
    for (const ObstacleSkeleton* o : RunView(*run).foesState().blockers)
        consider(o, o->getLocationState(), !o->isDestroyed(), false);
    return d;
}

TEST_F(RunPlay, APlayerWhoOnlyTouchesReachesTheFirstStagesGoal) {
    GameBattleLayer* run = startRun(0);
    ASSERT_NE(run, nullptr);
    const int goal = RunView(*run).coreState().stageInfo->distance;
    // The player runs until the distance is reached, so the stage must have the goal type that the
    // distance check at the end relies on.
    ASSERT_EQ(RunView(*run).coreState().stageInfo->goalType, 1);
    const eng::Vec2 attack = centreOf(RunView(*run).attackButton());
    int busy = 0;   // frames until the last gesture has played out
    // The cap of 70 * 50 = 3500 frames ends a run that never finishes. The checks after the loop
    // then fail instead of the test hanging.
    for (int frame = 0; frame < 70 * 50 && !RunView(*run).endState().runEnding;
         ++frame) {   // the stage takes about 50 s
        if (busy > 0) {
            --busy;
        } else {
            const Danger here = dangerAhead(run, RunView(*run).heroState().heroLane);
            // Monsters are met with an attack from 260 points on. As that is further than the 240
            // of the next branch, only obstacles ever lead to a swipe.
            if (here.monster && here.dx < 260) {
                input()->touchBegan(0, attack);
                input()->touchEnded(0, attack);
                busy = 20;
            } else if (here.dx < 240) {
                // Swipe toward the lane with the most room.
                int best = RunView(*run).heroState().heroLane;
                // The search starts from the room in the present lane, so the hero moves only to a
                // lane that is strictly better. With 200 here, 150 in lane 0 and nothing in lane
                // 2, he goes to lane 2.
                float room = here.dx;
                for (int lane : {RunView(*run).heroState().heroLane - 1, RunView(*run).heroState().heroLane + 1}) {
                    // From an outer lane one of the two neighbours does not exist: lane 0 has no
                    // lane -1, and lane 2 has no lane 3.
                    if (lane < 0 || lane > 2) continue;
                    const float r = dangerAhead(run, lane).dx;
                    if (r > room) {
                        room = r;
                        best = lane;
                    }
                }
                if (best != RunView(*run).heroState().heroLane) {
                    // Lower lane numbers lie higher on the screen, so going from lane 1 to lane 0
                    // is a swipe up, from 270 to 330.
                    const float dy = best < RunView(*run).heroState().heroLane ? 60.f : -60.f;
                    input()->touchBegan(0, eng::Vec2(300, 270));
                    input()->touchMoved(0, eng::Vec2(300, 270 + dy));
                    input()->touchEnded(0, eng::Vec2(300, 270 + dy));
                    busy = 12;
                }
            }
        }
        // Runs on every pass, also after a gesture, so the world keeps moving while the player
        // waits for busy to reach 0.
        frames(1);
    }
    EXPECT_TRUE(RunView(*run).endState().stageWon);
    EXPECT_TRUE(RunView(*run).endState().runEnding);
    EXPECT_GE(RunView(*run).coreState().distance, goal);
    EXPECT_GT(RunView(*run).heroState().heroHp, 0);
    const std::vector<std::string> events = traced("event");
    EXPECT_NE(std::find(events.begin(), events.end(), "end won"), events.end());
    // The world slows to a stop and the hero cheers (from a sprint's speed it takes longer).
    for (int i = 0; i < 100 && !RunView(*run).endState().runStopped; ++i) frames(1);
    EXPECT_TRUE(RunView(*run).endState().runStopped);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, 0);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::WIN);
}

TEST_F(RunPlay, AHeroRunningIntoObstaclesDies) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    // Hazards keep coming down the hero's lane, one after each blink.
    int placed = 0;
    for (int frame = 0; frame < 2000 && RunView(*run).heroState().heroAction != _HeroAction::DIE; ++frame) {
        // The next hazard waits until the hero is no longer guarded, as one met during the blink
        // would cost him nothing. The five hazards are used in turn, and one still visible is not
        // moved.
        if (!RunView(*run).heroState().heroGuarded &&
            !RunView(*run).foesState().hazards[std::size_t(placed % 5)]->isVisible()) {
            placeAhead(run, RunView(*run).foesState().hazards[std::size_t(placed % 5)],
                       RunView(*run).heroState().heroLane, 200);
            ++placed;
        }
        frames(1);
    }
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::DIE);
    EXPECT_EQ(RunView(*run).heroState().heroHp, 0);
    EXPECT_TRUE(RunView(*run).endState().runEnding);
    EXPECT_FALSE(RunView(*run).endState().stageWon);
    const std::vector<std::string> events = traced("event");
    // As many hurt events as the hero has hit points means that each collision takes exactly one.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("hurt", 0) == 0; }),
              int(RunView(*run).heroState().heroMaxHp));
    EXPECT_NE(std::find(events.begin(), events.end(), "end lost"), events.end());
    frames(50);   // 15, 13, ... 1, then 0: nine 0.1 s steps
    EXPECT_TRUE(RunView(*run).endState().runStopped) << "the world decelerates to a stop";

    // A blocker that carries the hero past the left edge kills at once.
    GameBattleLayer* carried = settledRun(3);
    ASSERT_NE(carried, nullptr);
    // The hero stands at 300 and the world moves 15 points a frame, so being carried off takes
    // about 300 / 15 = 20 frames. 60 leave ample room.
    for (int frame = 0; frame < 60 && RunView(*carried).heroState().heroAction != _HeroAction::DIE; ++frame) {
        if (!RunView(*carried).foesState().blockers[0]->isVisible())
            placeAhead(carried, RunView(*carried).foesState().blockers[0], RunView(*carried).heroState().heroLane, 50);
        frames(1);
    }
    EXPECT_EQ(RunView(*carried).heroState().heroAction, _HeroAction::DIE);
    // He died beyond the left edge, so the cause is being carried out and not the loss of his hit
    // points one by one.
    EXPECT_LT(RunView(*carried).heroState().hero->getPositionX(), 0);
}

TEST_F(RunPlay, ThePauseButtonsFaceContinuesOrLeavesForTheHubWithoutAResult) {
    const CPlayerInfo& player = *CSingleton<CPlayerInfo>::getInstance();
    // These are the values from before the run. Finding them unchanged at the end shows that
    // leaving through the pause wrote no result.
    const int shownDistance = player.getDistance(), shownMoney = player.getIncreaseMoney();
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const eng::Vec2 pause = centreOf(RunView(*run).pauseButton());
    input()->touchBegan(0, pause);
    input()->touchEnded(0, pause);
    ASSERT_TRUE(eng::Director::getInstance()->isPaused());
    CSetupLayer* face = nullptr;
    for (eng::Node* child : run->getChildren()) {
        // The pause face is a child of the run itself and is recognised by its type, so no tag or
        // name is needed.
        if (auto* s = dynamic_cast<CSetupLayer*>(child)) face = s;
    }
    ASSERT_NE(face, nullptr);
    auto* keys = face->findWidget("Image_0/Panel/keys");
    ASSERT_NE(keys, nullptr) << "the pause face shows the keys";
    EXPECT_TRUE(keys->isVisible());
    frames(5);
    EXPECT_FLOAT_EQ(face->findWidget("Image_0")->getScale(), 1) << "opened in full although the engine stopped";
    // Read before leaving, because afterwards another scene is running and the run must not be
    // touched any more. It must not be zero, or an unchanged result would prove little.
    const int distance = RunView(*run).coreState().distance;

    auto* leave = face->findWidget("Image_0/Panel/Button_5");
    ASSERT_NE(leave, nullptr);
    input()->touchBegan(0, centreOf(leave));
    input()->touchEnded(0, centreOf(leave));
    // Leaving takes effect over the next frames, and it must also lift the engine's pause, or the
    // hub would stand still.
    frames(3);
    EXPECT_EQ(runningSceneName(), "CMainScene");
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(player.getDistance(), shownDistance) << "no result written";
    EXPECT_EQ(player.getIncreaseMoney(), shownMoney);
    EXPECT_NE(distance, 0);
}

TEST_F(RunPlay, UnderAnotherPopUpThePauseButtonOnlyClicks) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    // The flag tells the game that a pop-up is already open. With it set, a touch on the pause
    // button must not stop the engine.
    CSingleton<CPlayerInfo>::getInstance()->setLayerOpenType(true);
    const eng::Vec2 pause = centreOf(RunView(*run).pauseButton());
    input()->touchBegan(0, pause);
    input()->touchEnded(0, pause);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused()) << "nothing could resume it";
    const int distance = RunView(*run).coreState().distance;
    frames(30);
    // The distance still grows, so the run itself was not paused either.
    EXPECT_GT(RunView(*run).coreState().distance, distance);
    // The flag belongs to the player's singleton and not to this run, so the test puts it back
    // itself.
    CSingleton<CPlayerInfo>::getInstance()->setLayerOpenType(false);
}

TEST_F(RunPlay, TheSecondTutorialRunStopsAtItsDistancesForSwipes) {
    // The guide's step must be set before the run starts, because the start already chooses the
    // guide mode and the first pattern by it.
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(23);
    GameBattleLayer* run = startRun(1);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(RunView(*run).coreState().guideMode, 1);
    EXPECT_EQ(RunView(*run).mapState().patternId, 21);
    int n = 0;
    while (RunView(*run).coreState().distance < 26 && n++ < 1000) frames(1);
    // The loop ends as soon as 26 metres are reached, and one more frame gives the stop time to
    // take hold. The distance must still be 26 after it.
    frames(1);
    EXPECT_EQ(RunView(*run).coreState().distance, 26);
    EXPECT_TRUE(RunView(*run).coreState().paused);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, 0);
    EXPECT_NE(run->getChildByTag(500), nullptr) << "the guide shows step 23";
    EXPECT_TRUE(RunView(*run).swipeHint()->isVisible());

    input()->touchBegan(0, eng::Vec2(300, 250));
    input()->touchMoved(0, eng::Vec2(300, 240));   // the wrong way does nothing
    EXPECT_TRUE(RunView(*run).coreState().paused);
    // The same touch goes on upwards, 40 points above where it began, and now completes the step.
    // The wrong move before it did not use the touch up.
    input()->touchMoved(0, eng::Vec2(300, 290));
    input()->touchEnded(0, eng::Vec2(300, 290));
    EXPECT_FALSE(RunView(*run).coreState().paused);
    EXPECT_EQ(RunView(*run).heroState().heroLane, 0) << "the swipe that completes the step switches the lane";
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), 24);
    EXPECT_FALSE(RunView(*run).swipeHint()->isVisible());

    n = 0;
    while (RunView(*run).coreState().distance < 39 && n++ < 1000) frames(1);
    // A few frames more than needed do no harm: once the run has stopped for the lesson, it waits
    // for the swipe.
    frames(10);
    EXPECT_TRUE(RunView(*run).coreState().paused);
    input()->touchBegan(0, eng::Vec2(300, 300));
    input()->touchMoved(0, eng::Vec2(300, 250));
    // This swipe goes down, completes step 24 and moves the guide mode on to 2.
    input()->touchEnded(0, eng::Vec2(300, 250));
    EXPECT_EQ(RunView(*run).coreState().guideMode, 2);
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), 25);

    // A guided run plays pattern 23 after its first pattern.
    run->setUpForTest({.patternStep = 49});
    run->mapElementUpDate(0);
    EXPECT_EQ(RunView(*run).mapState().patternId, 23);
}

TEST_F(RunPlay, TheFirstTutorialRunStopsForTwoSwipesAndARelease) {
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(8);
    GameBattleLayer* run = settledRun(0);
    ASSERT_NE(run, nullptr);
    run->setUpForTest({.guideMode = 1});   // as the starting sprint leaves it
    CPlayerGuideInfo& guide = *CSingleton<CPlayerGuideInfo>::getInstance();
    // Runs until the game stops by itself and only then checks where, so a stop that comes too
    // early fails as well as one too late. If no stop comes, the cap of 3000 frames ends the loop.
    auto runTo = [&](int distance) {
        for (int n = 0; n < 3000 && !RunView(*run).coreState().paused; ++n) {
            run->setUpForTest({.heroGuarded = true});   // nothing on the field gets in the way of the lesson
            frames(1);
        }
        EXPECT_EQ(RunView(*run).coreState().distance, distance);
        // The guide's layer is a child with tag 500, so its presence shows that the stop belongs
        // to a lesson and is not a plain pause.
        EXPECT_NE(run->getChildByTag(500), nullptr);
    };
    // A whole gesture at x 300, upwards when the second value is the larger. The game is driven
    // through the same touches a player makes.
    auto swipe = [&](float from, float to) {
        input()->touchBegan(0, eng::Vec2(300, from));
        input()->touchMoved(0, eng::Vec2(300, to));
        input()->touchEnded(0, eng::Vec2(300, to));
    };
    runTo(125);
    EXPECT_EQ(guide.getGuideNum(), 8);
    swipe(250, 200);   // not the swipe the step asks for
    EXPECT_TRUE(RunView(*run).coreState().paused);
    swipe(250, 300);
    EXPECT_EQ(guide.getGuideNum(), 9);
    EXPECT_EQ(RunView(*run).heroState().heroLane, 0);
    // The switch to the new lane gets 12 frames to play out before the next lesson, the same wait
    // the touching player above allows.
    frames(12);
    runTo(138);
    swipe(300, 250);
    EXPECT_EQ(guide.getGuideNum(), 10);
    // The mode changes after the second swipe, although two more stops, at 193 and 209 metres,
    // still follow.
    EXPECT_EQ(RunView(*run).coreState().guideMode, 2);
    frames(12);
    runTo(193);
    // Press and release in one spot, with no move between them: this step asks only for the finger
    // to be lifted.
    input()->touchBegan(0, eng::Vec2(500, 270));
    input()->touchEnded(0, eng::Vec2(500, 270));
    EXPECT_EQ(guide.getGuideNum(), 11) << "a release completes step 10";
    EXPECT_FALSE(RunView(*run).coreState().paused);
    // Arriving at the last stop does not complete step 11, so the number stays where the release
    // left it.
    runTo(209);
    EXPECT_EQ(guide.getGuideNum(), 11) << "the skill button completes step 11";
}

TEST_F(RunPlay, TheThirdTutorialRunGivesTheHero99HitPoints) {
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(29);
    GameBattleLayer* run = startRun(2);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(RunView(*run).coreState().guideMode, 1);
    EXPECT_EQ(RunView(*run).mapState().patternId, 22);
    EXPECT_EQ(RunView(*run).heroState().heroHp, 99);
    // The limit is raised along with the current hit points, so 99 counts as a full bar and not as
    // more than the hero may have.
    EXPECT_EQ(RunView(*run).heroState().heroMaxHp, 99);
}

}   // namespace
