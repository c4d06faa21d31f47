// Coins, pickups and clearing the field on the real scene: the catch window,
// the magnet's reach and clock, the storm's six bolts, heal and roar, the coin
// meter's lock, and a clearing that counts a kill for a monster it only knocks back.
#include <algorithm>

#include "RunFixture.h"
#include "data/CHeroInfo.h"
#include "data/StageItemInfo.h"

namespace {

using RunPickups = RunFixture;

_StageItem* pickup(int id) {
    return StageItemInfo::getInstance()->getStageItemInfoById(id);
}

TEST_F(RunPickups, ACoinIsTakenWithin29PointsOfTheHeroInItsLane) {
    struct Case {
        float dx;
        int laneOffset;
        bool taken;
    };
    const Case cases[] = {{29, 0, true}, {30, 0, false}, {-29, 0, true}, {-30, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        GameBattleLayer* run = settledRun(3);
        ASSERT_NE(run, nullptr);
        const int coins = run->coinCount, meter = run->coinMeter;
        const float score = run->score;
        StageItemSkeleton* coin = run->coins[0];
        placeAhead(run, coin, (run->heroLane + c.laneOffset) % 3, c.dx);
        frames(1);
        EXPECT_EQ(run->coinCount, c.taken ? coins + 1 : coins) << "dx " << c.dx;
        EXPECT_EQ(run->coinMeter, c.taken ? meter + 1 : meter) << "dx " << c.dx;
        EXPECT_EQ(coin->isVisible(), !c.taken) << "dx " << c.dx;
        if (c.taken) {
            EXPECT_GE(run->score, score + 0.5f);
            EXPECT_NE(run->starEffects.firstIdle(), run->starEffects[0]) << "a star shows where it was";
        }
    }
}

TEST_F(RunPickups, TheMagnetDrawsCoins599AheadNot600AndItsClockRunsThriceAFrame) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->stageItemLogic(pickup(15));
    EXPECT_TRUE(run->magnetOn);
    EXPECT_TRUE(run->magnetEffect->isVisible());
    placeAhead(run, run->coins[0], 0, 599);
    placeAhead(run, run->coins[1], 2, 600);
    frames(1);
    EXPECT_TRUE(run->coins[0]->getMoveOn());
    EXPECT_EQ(run->coins[0]->getLocationState(), run->heroLane) << "drawn into the hero's lane";
    EXPECT_FALSE(run->coins[1]->getMoveOn());
    frames(20);
    EXPECT_FALSE(run->coins[0]->isVisible()) << "taken on arrival";

    // The magnet's skill lasts 15 s = 900 counts, counted by each of the three magnet
    // slots: on for 300 frames, off in the 301st.
    int frames_ = 21;
    while (run->magnetOn && frames_ < 1000) {
        frames(1);
        ++frames_;
    }
    EXPECT_EQ(frames_, 301);
    EXPECT_FALSE(run->magnetEffect->isVisible());

    // A second magnet while one is on restarts the clock.
    run->stageItemLogic(pickup(15));
    frames(200);
    run->stageItemLogic(pickup(15));
    frames(200);
    EXPECT_TRUE(run->magnetOn);
    frames(101);
    EXPECT_FALSE(run->magnetOn);
}

TEST_F(RunPickups, TheStormsSixBoltsClearTheFieldSixTimes) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    placeAhead(run, run->monsters[0], 0, 300);
    placeAhead(run, run->monsters[4], 2, 350);
    MonsterSkeleton* strong = run->monsters[1];
    placeAhead(run, strong, 1, 400);
    strong->addMonsterHP(1000);
    placeAhead(run, run->hazards[0], 0, 500);
    const int kills = run->killCount, obstacles = run->obstacleCount;
    run->stageItemLogic(pickup(10));
    for (auto* bolt : run->stormBolts) EXPECT_TRUE(bolt->isVisible());
    EXPECT_FLOAT_EQ(run->stormBolts[5]->getPositionX(), 826);
    frames(40);
    // The weak ones die at the first bolt and are skipped after; the strong one counts every time.
    EXPECT_EQ(run->killCount - kills, 2 + 6);
    EXPECT_FALSE(strong->isDying());
    EXPECT_EQ(strong->getMonsterHP(), strong->getMonsterInfo()->hp + 1000 - 6 * 99);
    EXPECT_EQ(run->obstacleCount - obstacles, 1);
    EXPECT_TRUE(run->monsters[0]->isDying());
    frames(40);
    for (auto* bolt : run->stormBolts) EXPECT_FALSE(bolt->isVisible()) << "parked after striking";
}

TEST_F(RunPickups, ClearingTheFieldCountsAKillForAMonsterItOnlyKnocksBack) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    MonsterSkeleton* monster = run->monsters[0];
    placeAhead(run, monster, 1, 300);
    monster->addMonsterHP(150);
    frames(40);   // the knock-back of raising it is over
    const float x = monster->getPositionX();
    const int kills = run->killCount;
    const float score = run->score;
    run->mapElementOver();
    EXPECT_EQ(run->killCount, kills + 1);
    EXPECT_FLOAT_EQ(run->score, score + 1);
    EXPECT_FALSE(monster->isDying());
    EXPECT_EQ(monster->getMonsterHP(), monster->getMonsterInfo()->hp + 150 - 99);
    frames(30);
    EXPECT_GT(monster->getPositionX(), x + 300 - 30 * 15 - 1) << "knocked back 300 while the world scrolls";
    const std::vector<std::string> events = traced("event");
    EXPECT_EQ(std::count(events.begin(), events.end(), "kill 0"), 1);
}

TEST_F(RunPickups, HealStopsAtTheRosterHitPointsAndRoarLastsItsSkillsSeconds) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float roster = float(CSingleton<CHeroInfo>::getInstance()->getHP(run->heroId));
    run->setUpForTest({.heroHpLeft = roster - 1});
    run->stageItemLogic(pickup(2));
    EXPECT_EQ(run->heroHp, roster);
    EXPECT_TRUE(run->healEffect->isVisible());
    run->stageItemLogic(pickup(2));
    EXPECT_EQ(run->heroHp, roster) << "never above the roster's value";

    const int atk = run->heroAtk, skillAtk = run->heroSkillAtk;
    run->stageItemLogic(pickup(6));
    EXPECT_EQ(run->heroAtk, atk + 99);
    EXPECT_EQ(run->heroSkillAtk, skillAtk + 99);
    frames(299);   // skill 20: 5 s of 60 counts
    EXPECT_EQ(run->heroAtk, atk + 99);
    frames(2);
    EXPECT_EQ(run->heroAtk, atk);
    EXPECT_EQ(run->heroSkillAtk, skillAtk);
    EXPECT_FALSE(run->roarEffect->isVisible());
}

TEST_F(RunPickups, APickupPlacedInALaneIsTakenAndTraced) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->setStageItem(15, run->heroLane);
    StageItemSkeleton* magnet = run->magnetPickups[0];
    ASSERT_TRUE(magnet->isVisible());
    EXPECT_FLOAT_EQ(magnet->getPositionX(), 1280);
    magnet->setPositionX(run->hero->getPositionX() + 19 + float(run->runSpeed));
    frames(1);
    EXPECT_FALSE(magnet->isVisible());
    EXPECT_TRUE(run->magnetOn);
    EXPECT_EQ(traced("event").back(), "pickup 15");
    run->setStageItem(99, 0);   // no such record: nothing
    run->setStageItem(2, 0);
    run->setStageItem(3, 2);   // the heal slot is out already
    EXPECT_EQ(run->healPickup->getLocationState(), 0);
}

TEST_F(RunPickups, TheMeterNeitherCountsInTheFeverNorInTheLockAfterIt) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->setUpForTest({.feverOn = true});
    placeAhead(run, run->coins[0], run->heroLane, 0);
    const int coins = run->coinCount, meter = run->coinMeter;
    frames(1);
    EXPECT_FALSE(run->coins[0]->isVisible());
    EXPECT_EQ(run->coinCount, coins);
    EXPECT_EQ(run->coinMeter, meter);
    run->setUpForTest({.feverOn = false});

    run->setUpForTest({.coinMeter = 201});
    int seconds = run->runSeconds;
    while (run->runSeconds - seconds < 18) frames(1);
    EXPECT_EQ(run->coinMeter, 219);
    placeAhead(run, run->coins[1], run->heroLane, 0);
    frames(1);
    EXPECT_EQ(run->coinMeter, 219) << "a locked meter does not fill";
    seconds = run->runSeconds;
    while (run->runSeconds == seconds) frames(1);
    EXPECT_EQ(run->coinMeter, 0);
}

}   // namespace
