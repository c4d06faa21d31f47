// The hero on the real scene, driven through touches and keys: lane swipes and
// their lock, the depth of the lanes, contact with monsters and obstacles, one
// point of damage and the blink that follows, and the attack that fires once
// however it is asked for.
#include <algorithm>

#include "RunFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/LoadingBar.h"

namespace {

using RunHero = RunFixture;

constexpr float TOUCH_X = 300;

TEST_F(RunHero, ASwipeOf24PointsDoesNothingAnd25SwitchesALane) {
    struct Case {
        float dy;
        int lane;
    };
    const Case cases[] = {{24, 1}, {-24, 1}, {25, 0}, {-25, 2}, {-180, 2}};
    for (const Case& c : cases) {
        GameBattleLayer* run = settledRun(3);
        ASSERT_NE(run, nullptr);
        input()->touchBegan(0, eng::Vec2(TOUCH_X, 250));
        input()->touchMoved(0, eng::Vec2(TOUCH_X, 250 + c.dy));
        input()->touchEnded(0, eng::Vec2(TOUCH_X, 250 + c.dy));
        frames(12);
        EXPECT_EQ(run->heroLane, c.lane) << "dy " << c.dy;
        EXPECT_FLOAT_EQ(run->hero->getPositionY(), float(run->getElementY(c.lane))) << "dy " << c.dy;
    }
}

TEST_F(RunHero, ALongSwipeSwitchesASecondLaneOnlyAfterTheFirstMoveHasEnded) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    input()->touchBegan(0, eng::Vec2(TOUCH_X, 300));
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 275));
    EXPECT_EQ(run->heroLane, 2) << "first lane at once";
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 240));
    frames(9);
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 200));
    EXPECT_EQ(run->heroLane, 2) << "0.18 s in: still locked";
    frames(1);   // 0.05 s move + 0.15 s wait are over: the swipe is measured from here
    EXPECT_TRUE(run->laneSwitchReady);
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 176));
    EXPECT_EQ(run->heroLane, 2) << "the bottom lane holds";
    input()->touchEnded(0, eng::Vec2(TOUCH_X, 176));

    frames(12);
    input()->touchBegan(0, eng::Vec2(TOUCH_X, 100));
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 130));
    EXPECT_EQ(run->heroLane, 1);
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 150));
    frames(10);
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 174));
    EXPECT_EQ(run->heroLane, 1) << "24 more points after the lock is not a swipe";
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 176));
    EXPECT_EQ(run->heroLane, 0) << "25 more points switch the second lane";
    input()->touchEnded(0, eng::Vec2(TOUCH_X, 176));
    const std::vector<std::string> events = traced("event");
    EXPECT_EQ(std::count(events.begin(), events.end(), "lane 0"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "lane 2"), 1);
}

TEST_F(RunHero, TheHeroIsDrawnInFrontOfItsOwnAndHigherLanesAndBehindLowerOnes) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    for (int lane = 0; lane < 3; ++lane) placeAhead(run, run->monsters[std::size_t(lane)], lane, 600);
    placeAhead(run, run->coins[0], 2, 700);
    run->setMapElementZOrder();
    const int z[] = {3, 5, 7};
    for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(run->monsters[std::size_t(lane)]->getLocalZOrder(), z[lane]);
    EXPECT_EQ(run->coins[0]->getLocalZOrder(), 7);

    const int heroZ[] = {4, 6, 8};
    for (int lane : {0, 2}) {
        run->setHeroLocation(lane);
        EXPECT_EQ(run->hero->getLocalZOrder(), heroZ[lane]);
    }
    run->heroLane = 1;
    run->setHeroLocation(1);
    EXPECT_EQ(run->hero->getLocalZOrder(), heroZ[1]);
}

TEST_F(RunHero, AMonster39PointsAheadHurtsAnd40DoesNot) {
    struct Case {
        float dx;
        bool hurts;
    };
    const Case cases[] = {{40, false}, {39, true}, {0, true}, {-9, true}, {-10, false}};
    for (const Case& c : cases) {
        GameBattleLayer* run = settledRun(3);
        ASSERT_NE(run, nullptr);
        const float hp = run->heroHp;
        placeAhead(run, run->monsters[0], run->heroLane, c.dx);
        frames(1);
        EXPECT_EQ(run->heroHp, c.hurts ? hp - 1 : hp) << "dx " << c.dx;
    }
}

TEST_F(RunHero, AHazardHurtsInItsWindowButABlockerCarriesTheHeroBack) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float hp = run->heroHp;
    placeAhead(run, run->hazards[0], 0, 0);   // another lane
    frames(1);
    EXPECT_EQ(run->heroHp, hp);
    placeAhead(run, run->hazards[1], run->heroLane, 39);
    frames(1);
    EXPECT_EQ(run->heroHp, hp - 1);

    GameBattleLayer* blocked = settledRun(3);
    placeAhead(blocked, blocked->blockers[2], blocked->heroLane, 50);
    frames(1);
    EXPECT_EQ(blocked->blockingObstacle, 2);
    EXPECT_TRUE(blocked->obstacleBlocked);
    EXPECT_FLOAT_EQ(blocked->hero->getPositionX(), 300 - 15);
    frames(5);
    EXPECT_FLOAT_EQ(blocked->hero->getPositionX(), 300 - 6 * 15) << "carried back with the blocker";
    // Leaving the lane releases the hero, who runs back to its place.
    input()->touchBegan(0, eng::Vec2(TOUCH_X, 250));
    input()->touchMoved(0, eng::Vec2(TOUCH_X, 300));
    input()->touchEnded(0, eng::Vec2(TOUCH_X, 300));
    frames(60);
    EXPECT_EQ(blocked->blockingObstacle, -1);
    EXPECT_FALSE(blocked->obstacleBlocked);
    EXPECT_FLOAT_EQ(blocked->hero->getPositionX(), 300);
}

TEST_F(RunHero, OnePointOfDamageThenSixtyFramesOfBlinking) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float hp = run->heroHp;
    placeAhead(run, run->monsters[0], run->heroLane, 20);
    frames(1);
    EXPECT_EQ(run->heroHp, hp - 1);
    EXPECT_TRUE(run->hitBlink);
    EXPECT_TRUE(run->heroGuarded);
    EXPECT_EQ(traced("event").back(), "hurt " + std::to_string(int(hp - 1)));

    std::vector<bool> shown;
    for (int i = 0; i < 60; ++i) {
        placeAhead(run, run->monsters[4], run->heroLane, 0);   // a second hit falls into the blink
        frames(1);
        shown.push_back(run->hero->isVisible());
    }
    EXPECT_EQ(run->heroHp, hp - 1);
    EXPECT_TRUE(run->heroGuarded);
    // Three frames shown, three hidden, for sixty frames.
    EXPECT_EQ(std::vector<bool>(shown.begin(), shown.begin() + 7),
              (std::vector<bool>{true, true, true, false, false, false, true}));
    EXPECT_FALSE(shown.back());
    run->monsters[4]->setVisible(false);
    frames(1);
    EXPECT_FALSE(run->heroGuarded);
    EXPECT_FALSE(run->hitBlink);
    EXPECT_TRUE(run->hero->isVisible());
    placeAhead(run, run->monsters[5], run->heroLane, 0);
    frames(1);
    EXPECT_EQ(run->heroHp, hp - 2) << "after the blink the hero can be hurt again";
    frames(61);
    run->addHeroHp(1);
    EXPECT_TRUE(run->hitBlink) << "a gain blinks too";
    EXPECT_EQ(run->heroHp, hp - 1);
}

TEST_F(RunHero, KeysSwitchLanesAndAttackOnTheTouchHandlers) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    input()->keyPressed(eng::KeyCode::UP);
    EXPECT_EQ(run->heroLane, 0);
    input()->keyPressed(eng::KeyCode::DOWN);
    EXPECT_EQ(run->heroLane, 0) << "locked while the first move runs";
    frames(10);
    input()->keyPressed(eng::KeyCode::DOWN);
    EXPECT_EQ(run->heroLane, 1);
    frames(10);

    // The attack button's touch and the space key in one frame make one attack.
    eng::ui::Button* attack = run->attackButton_;
    ASSERT_NE(attack, nullptr);
    const eng::Vec2 at =
        attack->convertToWorldSpace(eng::Vec2(attack->getContentSize().width / 2, attack->getContentSize().height / 2));
    input()->touchBegan(0, at);
    input()->keyPressed(eng::KeyCode::SPACE);
    input()->touchEnded(0, at);
    EXPECT_EQ(run->heroAction, _HeroAction::ATTACK);
    frames(30);
    const std::vector<std::string> events = traced("event");
    EXPECT_EQ(std::count(events.begin(), events.end(), "action 0"), 1);
    EXPECT_EQ(run->heroAction, _HeroAction::RUN) << "the attack ended";
    EXPECT_EQ(run->heroLane, 1) << "a tap on the button is no swipe";
}

TEST_F(RunHero, EscapeOpensThePauseFaceAndContinuesWhereTheRunStopped) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    input()->keyPressed(eng::KeyCode::ESCAPE);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    EXPECT_TRUE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
    const int distance = run->distance, frameCounter = run->frameCounter;
    frames(30);
    EXPECT_EQ(run->distance, distance);
    EXPECT_EQ(run->frameCounter, frameCounter);
    input()->keyPressed(eng::KeyCode::UP);
    EXPECT_EQ(run->heroLane, 1) << "no play while paused";
    input()->keyPressed(eng::KeyCode::ESCAPE);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    frames(1);
    EXPECT_EQ(run->frameCounter, frameCounter + 1) << "the next frame is the one that was due";
    frames(10);
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType()) << "the pause face has gone";
}

TEST_F(RunHero, AnAttackHitsEachTargetInReachOnceAndKillsCount) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const eng::Vec2 attack = run->attackButton_->convertToWorldSpace(
        eng::Vec2(run->attackButton_->getContentSize().width / 2, run->attackButton_->getContentSize().height / 2));
    // A tough monster held in reach (the sword master reaches 90 + 160 ahead).
    MonsterSkeleton* tough = run->monsters[4];
    tough->addMonsterHP(10);
    const int hp = tough->getMonsterHP();
    auto hold = [&](int n) {
        for (int i = 0; i < n; ++i) {
            tough->stopAllActions();
            placeAhead(run, tough, run->heroLane, 150);
            frames(1);
        }
    };
    input()->touchBegan(0, attack);
    input()->touchEnded(0, attack);
    hold(10);
    EXPECT_EQ(tough->getMonsterHP(), hp - run->heroAtk) << "one hit for the whole swing";
    EXPECT_TRUE(tough->getInjuredOn());
    input()->touchBegan(0, attack);   // the swing is still on: no second attack
    input()->touchEnded(0, attack);
    hold(20);
    EXPECT_EQ(run->heroAction, _HeroAction::RUN);
    EXPECT_FALSE(tough->getInjuredOn()) << "the swing's end clears the marks";
    EXPECT_EQ(tough->getMonsterHP(), hp - run->heroAtk);
    input()->touchBegan(0, attack);
    input()->touchEnded(0, attack);
    hold(10);
    EXPECT_EQ(tough->getMonsterHP(), hp - 2 * run->heroAtk);

    // A weak one dies and counts; one beyond the reach is not touched.
    hold(20);
    MonsterSkeleton* weak = run->monsters[0];
    MonsterSkeleton* far = run->monsters[1];
    tough->setVisible(false);
    placeAhead(run, weak, run->heroLane, 150);
    placeAhead(run, far, run->heroLane, 90 + 160 + 40);
    const int kills = run->killCount;
    const float score = run->score;
    input()->touchBegan(0, attack);
    input()->touchEnded(0, attack);
    frames(1);
    EXPECT_TRUE(weak->isDying());
    EXPECT_FALSE(far->isDying());
    EXPECT_EQ(run->killCount, kills + 1);
    EXPECT_GE(run->score, score + 1);
    EXPECT_EQ(traced("event").back(), "kill 0");
    EXPECT_NE(run->burstEffects.firstIdle(), run->burstEffects[0]) << "a burst where it was hit";
}

TEST_F(RunHero, TheHudBindsItsWidgetsAndShowsTheHitPointsLeft) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    for (const void* widget :
         {static_cast<const void*>(run->hpBar), static_cast<const void*>(run->staminaBar),
          static_cast<const void*>(run->distanceLabel), static_cast<const void*>(run->scoreLabel),
          static_cast<const void*>(run->pauseButton_), static_cast<const void*>(run->attackButton_),
          static_cast<const void*>(run->skillLocation_), static_cast<const void*>(run->summonButton_)}) {
        EXPECT_NE(widget, nullptr);
    }
    // The pictures of the attack and summon buttons sit on the layer over their buttons.
    int pictures = 0;
    for (eng::Node* child : run->getChildren()) {
        if (!dynamic_cast<eng::Sprite*>(child)) continue;
        pictures += child->getPosition().x == run->attackButton_->getPosition().x && child->getScaleX() == 1.2f;
        pictures += child->getPosition().x == run->summonButton_->getPosition().x;
    }
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(run->distanceLabel->getString(), std::to_string(run->distance));

    const float max = run->heroMaxHp;
    placeAhead(run, run->monsters[0], run->heroLane, 0);
    frames(1);
    EXPECT_FLOAT_EQ(run->hpBar->getPercent(), float(int((max - 1) / max * 100)));
}

}   // namespace
