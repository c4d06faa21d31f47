// The hero on the real scene, driven through touches and keys: lane swipes and
// their lock, the depth of the lanes, contact with monsters and obstacles, one
// point of damage and the blink that follows, and the attack that fires once
// however it is asked for.
#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/LoadingBar.h"
#include "src/battle/RunView.h"
#include "tests/game/battle/RunFixture.h"

namespace {

using RunHero = RunFixture;

// Swipes in these tests keep this x throughout, so only the change in y can switch a lane.
constexpr float TOUCH_X = 300;

TEST_F(RunHero, ASwipeOf24PointsDoesNothingAnd25SwitchesALane) {
    struct Case {
        float dy;
        int lane;
    };
    // The hero starts in lane 1 and lanes count from the top, so a positive dy leads to lane 0 and
    // a negative one to lane 2. The last case shows that even 180 points in one move end in the
    // neighbouring lane.
    const Case cases[] = {{24, 1}, {-24, 1}, {25, 0}, {-25, 2}, {-180, 2}};
    for (const Case& c : cases) {
        // A fresh run for each case puts the hero back in lane 1 with no lane lock left from the
        // case before.
        GameBattleLayer* run = settledRun(3);
        ASSERT_NE(run, nullptr);
        input()->touchBegan(0, eng::Vec2(TOUCH_X, 250));
        input()->touchMoved(0, eng::Vec2(TOUCH_X, 250 + c.dy));
        input()->touchEnded(0, eng::Vec2(TOUCH_X, 250 + c.dy));
        // Long enough for the 0.05 s lane move to finish, so the hero's y can be compared with the
        // lane's own y.
        frames(12);
        EXPECT_EQ(RunView(*run).heroState().heroLane, c.lane) << "dy " << c.dy;
        EXPECT_FLOAT_EQ(RunView(*run).heroState().hero->getPositionY(), float(run->getElementY(c.lane)))
            << "dy " << c.dy;
    }
}

TEST_F(RunHero, ALongSwipeSwitchesASecondLaneOnlyAfterTheFirstMoveHasEnded) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    input()->touchBegan(0, eng::Vec2(TOUCH_X, 300));
    // Exactly 25 points down from 300, the smallest move that counts, and it acts during the touch
    // without waiting for its end.
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 275));
    EXPECT_EQ(RunView(*run).heroState().heroLane, 2) << "first lane at once";
    // 35 more points, but the first move still holds the lock, so they switch nothing and are not
    // saved up for later.
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 240));
    frames(9);
    // A frame is 0.02 s, so 9 frames make 0.18 s of the 0.2 s lock. The finger then rests at 200,
    // which becomes the new starting point when the lock ends.
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 200));
    EXPECT_EQ(RunView(*run).heroState().heroLane, 2) << "0.18 s in: still locked";
    frames(1);   // 0.05 s move + 0.15 s wait are over: the swipe is measured from here
    EXPECT_TRUE(RunView(*run).heroState().laneSwitchReady);
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 176));
    EXPECT_EQ(RunView(*run).heroState().heroLane, 2) << "the bottom lane holds";
    input()->touchEnded(0, eng::Vec2(TOUCH_X, 176));

    frames(12);
    // The second half starts at the bottom and goes up, where there are two lanes to cross. The
    // first 30 points, from 100 to 130, lead from lane 2 to lane 1.
    input()->touchBegan(0, eng::Vec2(TOUCH_X, 100));
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 130));
    EXPECT_EQ(RunView(*run).heroState().heroLane, 1);
    // Moved while locked: the 20 points up to 150 are not counted, and 150 is where the next swipe
    // is measured from once the 10 frames are over.
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 150));
    frames(10);
    // 174 is 24 above 150, one point short of a swipe. Measured from 130, where the first switch
    // happened, it would be 44 and would switch, so this shows that the starting point has moved.
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 174));
    EXPECT_EQ(RunView(*run).heroState().heroLane, 1) << "24 more points after the lock is not a swipe";
    // 176 is 26 above 150, past the threshold of 25.
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 176));
    EXPECT_EQ(RunView(*run).heroState().heroLane, 0) << "25 more points switch the second lane";
    input()->touchEnded(0, eng::Vec2(TOUCH_X, 176));
    const std::vector<std::string> events = traced("event");
    // One event for each of these lanes in the whole test: moves refused by the lock or by the
    // edge of the field trace nothing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "lane 0"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "lane 2"), 1);
}

TEST_F(RunHero, TheHeroIsDrawnInFrontOfItsOwnAndHigherLanesAndBehindLowerOnes) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    for (int lane = 0; lane < 3; ++lane)
        placeAhead(run, RunView(*run).foesState().monsters[std::size_t(lane)], lane, 600);
    placeAhead(run, RunView(*run).pickupsState().coins[0], 2, 700);
    // Called directly, so the depths are checked as placed, without a frame moving anything. At
    // 600 and 700 points ahead the elements are also far out of contact.
    run->setMapElementZOrder();
    // An element in a lane gets 2 x lane + 3, and a coin shares the depth of a monster in the same
    // lane.
    const int z[] = {3, 5, 7};
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_EQ(RunView(*run).foesState().monsters[std::size_t(lane)]->getLocalZOrder(), z[lane]);
    EXPECT_EQ(RunView(*run).pickupsState().coins[0]->getLocalZOrder(), 7);

    // The hero gets 2 x lane + 4, one above the elements of its own lane and one below those of
    // the next. In lane 1 its 6 covers 3 and 5 and is covered by 7.
    const int heroZ[] = {4, 6, 8};
    // The hero already stands in lane 1, so the outer lanes go first and lane 1 comes last; that
    // way each call is a real change of lane.
    for (int lane : {0, 2}) {
        run->setHeroLocation(lane);
        EXPECT_EQ(RunView(*run).heroState().hero->getLocalZOrder(), heroZ[lane]);
    }
    run->setHeroLocation(1);
    EXPECT_EQ(RunView(*run).heroState().hero->getLocalZOrder(), heroZ[1]);
}

TEST_F(RunHero, AMonster39PointsAheadHurtsAnd40DoesNot) {
    struct Case {
        float dx;
        bool hurts;
    };
    // Both ends of the window are open: 40 and -10 miss, 39 and -9 hurt. A monster that has
    // slipped a little behind the hero still counts.
    const Case cases[] = {{40, false}, {39, true}, {0, true}, {-9, true}, {-10, false}};
    for (const Case& c : cases) {
        // Each case needs its own run, since the guard after a hit would hide the next contact.
        GameBattleLayer* run = settledRun(3);
        ASSERT_NE(run, nullptr);
        const float hp = RunView(*run).heroState().heroHp;
        placeAhead(run, RunView(*run).foesState().monsters[0], RunView(*run).heroState().heroLane, c.dx);
        // A single frame is enough for the contact to count, and it costs exactly one point.
        frames(1);
        EXPECT_EQ(RunView(*run).heroState().heroHp, c.hurts ? hp - 1 : hp) << "dx " << c.dx;
    }
}

TEST_F(RunHero, AHazardHurtsInItsWindowButABlockerCarriesTheHeroBack) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float hp = RunView(*run).heroState().heroHp;
    // The offset of 0 is well inside the contact window, so only the lane keeps the hero from
    // being hurt.
    placeAhead(run, RunView(*run).foesState().hazards[0], 0, 0);   // another lane
    frames(1);
    EXPECT_EQ(RunView(*run).heroState().heroHp, hp);
    placeAhead(run, RunView(*run).foesState().hazards[1], RunView(*run).heroState().heroLane, 39);
    frames(1);
    EXPECT_EQ(RunView(*run).heroState().heroHp, hp - 1);

    // A new run, so that the guard from the hazard's hit cannot influence how the blocker is met.
    GameBattleLayer* blocked = settledRun(3);
    placeAhead(blocked, RunView(*blocked).foesState().blockers[2], RunView(*blocked).heroState().heroLane, 50);
    frames(1);
    // blockingObstacle holds the blocker's index in the pool, here 2, and -1 when nothing holds
    // the hero.
    EXPECT_EQ(RunView(*blocked).heroState().blockingObstacle, 2);
    EXPECT_TRUE(RunView(*blocked).heroState().obstacleBlocked);
    // The hero runs at x 300 and the world moves 15 points a frame, so the first frame of the hold
    // already takes it to 285.
    EXPECT_FLOAT_EQ(RunView(*blocked).heroState().hero->getPositionX(), 300 - 15);
    frames(5);
    // Six frames held in all, 300 - 6 x 15 = 210: the hero moves exactly as far as the world does.
    EXPECT_FLOAT_EQ(RunView(*blocked).heroState().hero->getPositionX(), 300 - 6 * 15)
        << "carried back with the blocker";
    // Leaving the lane releases the hero, who runs back to its place.
    input()->touchBegan(0, eng::Vec2(TOUCH_X, 250));
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 300));
    input()->touchEnded(0, eng::Vec2(TOUCH_X, 300));
    // The release is immediate but the way back takes time; 60 frames cover both the lane move and
    // the run back to 300.
    frames(60);
    EXPECT_EQ(RunView(*blocked).heroState().blockingObstacle, -1);
    EXPECT_FALSE(RunView(*blocked).heroState().obstacleBlocked);
    EXPECT_FLOAT_EQ(RunView(*blocked).heroState().hero->getPositionX(), 300);
}

TEST_F(RunHero, OnePointOfDamageThenSixtyFramesOfBlinking) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float hp = RunView(*run).heroState().heroHp;
    placeAhead(run, RunView(*run).foesState().monsters[0], RunView(*run).heroState().heroLane, 20);
    frames(1);
    EXPECT_EQ(RunView(*run).heroState().heroHp, hp - 1);
    EXPECT_TRUE(RunView(*run).heroState().hitBlink);
    EXPECT_TRUE(RunView(*run).heroState().heroGuarded);
    EXPECT_EQ(traced("event").back(), "hurt " + std::to_string(int(hp - 1)));

    std::vector<bool> shown;
    // The monster is put back on the hero before every frame, so the contact lasts through the
    // whole blink and only the guard prevents more damage.
    for (int i = 0; i < 60; ++i) {
        placeAhead(run, RunView(*run).foesState().monsters[4], RunView(*run).heroState().heroLane,
                   0);   // a second hit falls into the blink
        frames(1);
        shown.push_back(RunView(*run).heroState().hero->isVisible());
    }
    EXPECT_EQ(RunView(*run).heroState().heroHp, hp - 1);
    EXPECT_TRUE(RunView(*run).heroState().heroGuarded);
    // Three frames shown, three hidden, for sixty frames.
    EXPECT_EQ(std::vector<bool>(shown.begin(), shown.begin() + 7),
              (std::vector<bool>{true, true, true, false, false, false, true}));
    // Sixty frames are ten rounds of three shown and three hidden, so the last one is hidden. The
    // hero is made visible again by the blink's end, not by its rhythm.
    EXPECT_FALSE(shown.back());
    // The monster has to go before the next frame, or it could hurt the hero as soon as the guard
    // ends and start a new blink.
    run->arrangeForTest(RunView(*run).foesState().monsters[4], {.shown = false});
    frames(1);
    EXPECT_FALSE(RunView(*run).heroState().heroGuarded);
    EXPECT_FALSE(RunView(*run).heroState().hitBlink);
    EXPECT_TRUE(RunView(*run).heroState().hero->isVisible());
    placeAhead(run, RunView(*run).foesState().monsters[5], RunView(*run).heroState().heroLane, 0);
    frames(1);
    EXPECT_EQ(RunView(*run).heroState().heroHp, hp - 2) << "after the blink the hero can be hurt again";
    // Sixty frames of blinking and one more that ends it, so the blink seen next can only come
    // from the gain.
    frames(61);
    run->addHeroHp(1);
    EXPECT_TRUE(RunView(*run).heroState().hitBlink) << "a gain blinks too";
    // With 5 points at the start: 4 after the first hit, 3 after the second, 4 after the gain.
    EXPECT_EQ(RunView(*run).heroState().heroHp, hp - 1);
}

TEST_F(RunHero, KeysSwitchLanesAndAttackOnTheTouchHandlers) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    input()->keyPressed(eng::KeyCode::UP);
    EXPECT_EQ(RunView(*run).heroState().heroLane, 0);
    // Pressed with no frame in between: keys obey the same lane lock as swipes, and a refused
    // press is not queued for later.
    input()->keyPressed(eng::KeyCode::DOWN);
    EXPECT_EQ(RunView(*run).heroState().heroLane, 0) << "locked while the first move runs";
    frames(10);
    input()->keyPressed(eng::KeyCode::DOWN);
    EXPECT_EQ(RunView(*run).heroState().heroLane, 1);
    frames(10);

    // The attack button's touch and the space key in one frame make one attack.
    const eng::Node* attack = RunView(*run).attackButton();
    ASSERT_NE(attack, nullptr);
    // Touches are given in world coordinates, so the middle of the button is converted from its
    // own space first.
    const eng::Vec2 at =
        attack->convertToWorldSpace(eng::Vec2(attack->getContentSize().width / 2, attack->getContentSize().height / 2));
    input()->touchBegan(0, at);
    // The key comes while the touch is still down and before any frame is stepped, so the two
    // requests really compete for one attack.
    input()->keyPressed(eng::KeyCode::SPACE);
    input()->touchEnded(0, at);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::ATTACK);
    frames(30);
    const std::vector<std::string> events = traced("event");
    // Counted after the swing is over, so a second attack queued behind the first would show up
    // here as well.
    EXPECT_EQ(std::count(events.begin(), events.end(), "action 0"), 1);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::RUN) << "the attack ended";
    EXPECT_EQ(RunView(*run).heroState().heroLane, 1) << "a tap on the button is no swipe";
}

TEST_F(RunHero, EscapeOpensThePauseFaceAndContinuesWhereTheRunStopped) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    input()->keyPressed(eng::KeyCode::ESCAPE);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    // The player info's flag is set as long as the pause face is open.
    EXPECT_TRUE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
    // Read after the pause has begun, so any progress during the next 30 frames would show as a
    // difference.
    const int distance = RunView(*run).coreState().distance, frameCounter = RunView(*run).coreState().frameCounter;
    frames(30);
    EXPECT_EQ(RunView(*run).coreState().distance, distance);
    EXPECT_EQ(RunView(*run).coreState().frameCounter, frameCounter);
    input()->keyPressed(eng::KeyCode::UP);
    EXPECT_EQ(RunView(*run).heroState().heroLane, 1) << "no play while paused";
    input()->keyPressed(eng::KeyCode::ESCAPE);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    // Exactly one more on the counter: the 30 paused frames are not caught up after resuming.
    frames(1);
    EXPECT_EQ(RunView(*run).coreState().frameCounter, frameCounter + 1) << "the next frame is the one that was due";
    // Play resumes at once, while the flag is checked only some frames later.
    frames(10);
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType()) << "the pause face has gone";
}

TEST_F(RunHero, AnAttackHitsEachTargetInReachOnceAndKillsCount) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const eng::Vec2 attack = RunView(*run).attackButton()->convertToWorldSpace(
        eng::Vec2(RunView(*run).attackButton()->getContentSize().width / 2,
                  RunView(*run).attackButton()->getContentSize().height / 2));
    // A tough monster held in reach (the sword master reaches 90 + 160 ahead).
    const MonsterSkeleton* tough = RunView(*run).foesState().monsters[4];
    // Extra hit points keep the monster alive through two blows, so the damage can be read
    // exactly.
    run->arrangeForTest(tough, {.hpChange = 10});
    const int hp = tough->getMonsterHP();
    // Stops the monster and puts it back 150 ahead before each frame. Left to scroll at 15 points
    // a frame, it would be at 30 after 8 frames, inside the window where it hurts the hero.
    auto hold = [&](int n) {
        for (int i = 0; i < n; ++i) {
            run->arrangeForTest(tough, {.stopped = true});
            placeAhead(run, tough, RunView(*run).heroState().heroLane, 150);
            frames(1);
        }
    };
    input()->touchBegan(0, attack);
    input()->touchEnded(0, attack);
    hold(10);
    EXPECT_EQ(tough->getMonsterHP(), hp - RunView(*run).heroState().heroAtk) << "one hit for the whole swing";
    // The mark shows that this swing has already hit the monster; it is what limits a target in
    // reach for many frames to one hit.
    EXPECT_TRUE(tough->getInjuredOn());
    input()->touchBegan(0, attack);   // the swing is still on: no second attack
    input()->touchEnded(0, attack);
    // With the 10 frames before, this makes 30, enough for the swing to end.
    hold(20);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::RUN);
    EXPECT_FALSE(tough->getInjuredOn()) << "the swing's end clears the marks";
    // Still one blow's worth: the tap made during the swing was dropped, not saved for afterwards.
    EXPECT_EQ(tough->getMonsterHP(), hp - RunView(*run).heroState().heroAtk);
    input()->touchBegan(0, attack);
    input()->touchEnded(0, attack);
    hold(10);
    // The marks were cleared, so a new swing can hit the same monster again.
    EXPECT_EQ(tough->getMonsterHP(), hp - 2 * RunView(*run).heroState().heroAtk);

    // A weak one dies and counts; one beyond the reach is not touched.
    hold(20);
    const MonsterSkeleton* weak = RunView(*run).foesState().monsters[0];
    const MonsterSkeleton* far = RunView(*run).foesState().monsters[1];
    // The tough monster is taken off the field so that the next swing finds only the weak one in
    // reach.
    run->arrangeForTest(tough, {.shown = false});
    placeAhead(run, weak, RunView(*run).heroState().heroLane, 150);
    // 290 points ahead, 40 beyond the reach of 250. One frame's scroll of 15 leaves 275, still out
    // of reach.
    placeAhead(run, far, RunView(*run).heroState().heroLane, 90 + 160 + 40);
    const int kills = RunView(*run).coreState().killCount;
    const float score = RunView(*run).coreState().score;
    input()->touchBegan(0, attack);
    input()->touchEnded(0, attack);
    frames(1);
    EXPECT_TRUE(weak->isDying());
    EXPECT_FALSE(far->isDying());
    EXPECT_EQ(RunView(*run).coreState().killCount, kills + 1);
    // A lower bound only: the kill has to bring at least one point.
    EXPECT_GE(RunView(*run).coreState().score, score + 1);
    EXPECT_EQ(traced("event").back(), "kill " + std::to_string(weak->getMonsterInfo()->id));
    // Bursts come from a pool. If its first idle entry is no longer entry 0, that one is in use,
    // so a burst is showing.
    EXPECT_NE(RunView(*run).pickupsState().burstEffects.firstIdle(), RunView(*run).pickupsState().burstEffects[0])
        << "a burst where it was hit";
}

TEST_F(RunHero, TheHudBindsItsWidgetsAndShowsTheHitPointsLeft) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    // The widgets have different types, so the list holds them as plain const void pointers; only
    // their presence matters here.
    for (const void* widget :
         {static_cast<const void*>(RunView(*run).hpBar()), static_cast<const void*>(RunView(*run).staminaBar()),
          static_cast<const void*>(RunView(*run).distanceLabel()), static_cast<const void*>(RunView(*run).scoreLabel()),
          static_cast<const void*>(RunView(*run).pauseButton()), static_cast<const void*>(RunView(*run).attackButton()),
          static_cast<const void*>(RunView(*run).skillButton()),
          static_cast<const void*>(RunView(*run).summonButton())}) {
        EXPECT_NE(widget, nullptr);
    }
    // The pictures of the attack and summon buttons sit on the layer over their buttons.
    int pictures = 0;
    for (eng::Node* child : run->getChildren()) {
        // Only sprites count as pictures; other children that happen to share a button's x are
        // passed over.
        if (!dynamic_cast<eng::Sprite*>(child)) continue;
        // Each comparison adds 0 or 1. The attack picture is also told apart by its scale of 1.2,
        // so the total of 2 means one picture for each button.
        pictures +=
            child->getPosition().x == RunView(*run).attackButton()->getPosition().x && child->getScaleX() == 1.2f;
        pictures += child->getPosition().x == RunView(*run).summonButton()->getPosition().x;
    }
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(RunView(*run).distanceLabel()->getString(), std::to_string(RunView(*run).coreState().distance));

    // The maximum serves as the starting value, which relies on a settled run having a hero with
    // full hit points.
    const float max = RunView(*run).heroState().heroMaxHp;
    placeAhead(run, RunView(*run).foesState().monsters[0], RunView(*run).heroState().heroLane, 0);
    frames(1);
    // The bar shows whole percents, cut off and not rounded: 2 of 3 points left gives 66, not 67.
    EXPECT_FLOAT_EQ(RunView(*run).hpBar()->getPercent(), float(int((max - 1) / max * 100)));
}

}   // namespace
