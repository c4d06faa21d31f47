// Coins, pickups and clearing the field on the real scene: the catch window,
// the magnet's reach and clock, the storm's six bolts, heal and roar, the coin
// meter's lock, and a clearing that counts a kill for a monster it only knocks back.
#include <algorithm>
#include <string>

#include "src/battle/RunView.h"
#include "src/data/CHeroInfo.h"
#include "src/data/StageItemInfo.h"
#include "tests/game/battle/RunFixture.h"

namespace {

using RunPickups = RunFixture;

// Gives the table's record for an item id. Handing it to stageItemLogic applies the item at once,
// without a pickup on the field that the hero has to reach.
_StageItem* pickup(int id) {
    return StageItemInfo::getInstance()->getStageItemInfoById(id);
}

TEST_F(RunPickups, ACoinIsTakenWithin29PointsOfTheHeroInItsLane) {
    struct Case {
        float dx;
        int laneOffset;
        bool taken;
    };
    // The window is the same ahead and behind, with 29 inside and 30 outside. The last row puts
    // the coin level with the hero but one lane over, so distance alone is not enough.
    const Case cases[] = {{29, 0, true}, {30, 0, false}, {-29, 0, true}, {-30, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        GameBattleLayer* run = settledRun(3);
        ASSERT_NE(run, nullptr);
        const int coins = RunView(*run).coreState().coinCount, meter = RunView(*run).pickupsState().coinMeter;
        const float score = RunView(*run).coreState().score;
        const StageItemSkeleton* coin = RunView(*run).pickupsState().coins[0];
        // The remainder keeps the lane within 0 to 2: from lane 2 an offset of 1 wraps round to
        // lane 0.
        placeAhead(run, coin, (RunView(*run).heroState().heroLane + c.laneOffset) % 3, c.dx);
        // Exactly one frame, because the world scrolls 15 points a frame and a coin missed at 30
        // would be inside the window on the next one.
        frames(1);
        EXPECT_EQ(RunView(*run).coreState().coinCount, c.taken ? coins + 1 : coins) << "dx " << c.dx;
        EXPECT_EQ(RunView(*run).pickupsState().coinMeter, c.taken ? meter + 1 : meter) << "dx " << c.dx;
        EXPECT_EQ(coin->isVisible(), !c.taken) << "dx " << c.dx;
        if (c.taken) {
            // At least half a point, not exactly, since a metre may be completed in the same frame
            // and add its own.
            EXPECT_GE(RunView(*run).coreState().score, score + 0.5f);
            // When the first idle star is no longer the one at index 0, that star is in use.
            EXPECT_NE(RunView(*run).pickupsState().starEffects.firstIdle(), RunView(*run).pickupsState().starEffects[0])
                << "a star shows where it was";
        }
    }
}

TEST_F(RunPickups, TheMagnetDrawsCoins599AheadNot600AndItsClockRunsThriceAFrame) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->stageItemLogic(pickup(15));
    EXPECT_TRUE(RunView(*run).pickupsState().magnetOn);
    EXPECT_TRUE(RunView(*run).pickupsState().magnetEffect->isVisible());
    // The hero starts in lane 1, so coins in lanes 0 and 2 can be taken only if the magnet pulls
    // them across.
    placeAhead(run, RunView(*run).pickupsState().coins[0], 0, 599);
    placeAhead(run, RunView(*run).pickupsState().coins[1], 2, 600);
    frames(1);
    EXPECT_TRUE(RunView(*run).pickupsState().coins[0]->getMoveOn());
    EXPECT_EQ(RunView(*run).pickupsState().coins[0]->getLocationState(), RunView(*run).heroState().heroLane)
        << "drawn into the hero's lane";
    EXPECT_FALSE(RunView(*run).pickupsState().coins[1]->getMoveOn());
    frames(20);
    EXPECT_FALSE(RunView(*run).pickupsState().coins[0]->isVisible()) << "taken on arrival";

    // The magnet's skill lasts 15 s = 900 counts, counted by each of the three magnet
    // slots: on for 300 frames, off in the 301st.
    int frames_ = 21;
    // The count starts at 21 because 1 + 20 frames have run since the magnet was applied. With
    // three counts a frame, 900 / 3 = 300 frames pass before it goes off. The cap of 1000 only
    // ends the loop if it never does.
    while (RunView(*run).pickupsState().magnetOn && frames_ < 1000) {
        frames(1);
        ++frames_;
    }
    EXPECT_EQ(frames_, 301);
    EXPECT_FALSE(RunView(*run).pickupsState().magnetEffect->isVisible());

    // A second magnet while one is on restarts the clock.
    run->stageItemLogic(pickup(15));
    frames(200);
    // Without a restart the magnet would be gone after 300 frames, yet it is still on after 200 +
    // 200. Counted from this second one, 200 + 101 = 301 is again the frame in which it goes off.
    run->stageItemLogic(pickup(15));
    frames(200);
    EXPECT_TRUE(RunView(*run).pickupsState().magnetOn);
    frames(101);
    EXPECT_FALSE(RunView(*run).pickupsState().magnetOn);
}

TEST_F(RunPickups, TheStormsSixBoltsClearTheFieldSixTimes) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    placeAhead(run, RunView(*run).foesState().monsters[0], 0, 300);
    placeAhead(run, RunView(*run).foesState().monsters[4], 2, 350);
    const MonsterSkeleton* strong = RunView(*run).foesState().monsters[1];
    placeAhead(run, strong, 1, 400);
    // Six bolts take 6 * 99 = 594, so 1000 extra hit points keep this monster alive through all of
    // them whatever its record holds.
    run->arrangeForTest(strong, {.hpChange = 1000});
    placeAhead(run, RunView(*run).foesState().hazards[0], 0, 500);
    const int kills = RunView(*run).coreState().killCount, obstacles = RunView(*run).coreState().obstacleCount;
    run->stageItemLogic(pickup(10));
    for (auto* bolt : RunView(*run).pickupsState().stormBolts) EXPECT_TRUE(bolt->isVisible());
    EXPECT_FLOAT_EQ(RunView(*run).pickupsState().stormBolts[5]->getPositionX(), 826);
    // Long enough for all six bolts to strike, which the hit points checked below depend on.
    frames(40);
    // The weak ones die at the first bolt and are skipped after; the strong one counts every time.
    EXPECT_EQ(RunView(*run).coreState().killCount - kills, 2 + 6);
    EXPECT_FALSE(strong->isDying());
    EXPECT_EQ(strong->getMonsterHP(), strong->getMonsterInfo()->hp + 1000 - 6 * 99);
    // The hazard goes at the first bolt and, like the weak monsters, is not counted again by the
    // other five.
    EXPECT_EQ(RunView(*run).coreState().obstacleCount - obstacles, 1);
    EXPECT_TRUE(RunView(*run).foesState().monsters[0]->isDying());
    frames(40);
    for (auto* bolt : RunView(*run).pickupsState().stormBolts)
        EXPECT_FALSE(bolt->isVisible()) << "parked after striking";
}

TEST_F(RunPickups, ClearingTheFieldCountsAKillForAMonsterItOnlyKnocksBack) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const MonsterSkeleton* monster = RunView(*run).foesState().monsters[0];
    placeAhead(run, monster, 1, 300);
    // A clearing takes 99, so 150 extra hit points guarantee that the monster survives it with at
    // least 51 more than its record's value.
    run->arrangeForTest(monster, {.hpChange = 150});
    frames(40);   // the knock-back of raising it is over
    const float x = monster->getPositionX();
    const int kills = RunView(*run).coreState().killCount;
    const float score = RunView(*run).coreState().score;
    // Called directly with no frame in between, so the score can change only by the one point of
    // the kill and not by a metre.
    run->mapElementOver();
    EXPECT_EQ(RunView(*run).coreState().killCount, kills + 1);
    EXPECT_FLOAT_EQ(RunView(*run).coreState().score, score + 1);
    EXPECT_FALSE(monster->isDying());
    EXPECT_EQ(monster->getMonsterHP(), monster->getMonsterInfo()->hp + 150 - 99);
    frames(30);
    // 30 frames of scrolling take 30 * 15 = 450 points, so a monster left where it was would end
    // at x - 450. Pushed back 300 it ends near x - 150, and the last point is tolerance.
    EXPECT_GT(monster->getPositionX(), x + 300 - 30 * 15 - 1) << "knocked back 300 while the world scrolls";
    const std::vector<std::string> events = traced("event");
    // The kill is traced under the id of the monster's record, and exactly once for the one
    // clearing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "kill " + std::to_string(monster->getMonsterInfo()->id)), 1);
}

TEST_F(RunPickups, HealStopsAtTheRosterHitPointsAndRoarLastsItsSkillsSeconds) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    const float roster = float(CSingleton<CHeroInfo>::getInstance()->getHP(RunView(*run).heroState().heroId));
    // One point below the limit, so the first heal reaches it and the second finds no room left.
    run->setUpForTest({.heroHpLeft = roster - 1});
    run->stageItemLogic(pickup(2));
    EXPECT_EQ(RunView(*run).heroState().heroHp, roster);
    EXPECT_TRUE(RunView(*run).pickupsState().healEffect->isVisible());
    run->stageItemLogic(pickup(2));
    EXPECT_EQ(RunView(*run).heroState().heroHp, roster) << "never above the roster's value";

    // Both attack values are read before the roar, which raises each by 99 and must bring each
    // back to exactly this when it ends.
    const int atk = RunView(*run).heroState().heroAtk, skillAtk = RunView(*run).heroState().heroSkillAtk;
    run->stageItemLogic(pickup(6));
    EXPECT_EQ(RunView(*run).heroState().heroAtk, atk + 99);
    EXPECT_EQ(RunView(*run).heroState().heroSkillAtk, skillAtk + 99);
    frames(299);   // skill 20: 5 s of 60 counts
    EXPECT_EQ(RunView(*run).heroState().heroAtk, atk + 99);
    // Together 301 frames: the roar still holds after 299 and is over by 301, which brackets the 5
    // * 60 = 300 counts.
    frames(2);
    EXPECT_EQ(RunView(*run).heroState().heroAtk, atk);
    EXPECT_EQ(RunView(*run).heroState().heroSkillAtk, skillAtk);
    EXPECT_FALSE(RunView(*run).pickupsState().roarEffect->isVisible());
}

TEST_F(RunPickups, APickupPlacedInALaneIsTakenAndTraced) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    run->setStageItem(15, RunView(*run).heroState().heroLane);
    const StageItemSkeleton* magnet = RunView(*run).pickupsState().magnetPickups[0];
    ASSERT_TRUE(magnet->isVisible());
    // The pickup enters at 1280, far ahead of the hero at 300, so it is moved next to him below
    // instead of waiting for the world to bring it.
    EXPECT_FLOAT_EQ(magnet->getPositionX(), 1280);
    run->arrangeForTest(magnet, {.x = aheadOfHero(run, 19)});
    frames(1);
    EXPECT_FALSE(magnet->isVisible());
    EXPECT_TRUE(RunView(*run).pickupsState().magnetOn);
    EXPECT_EQ(traced("event").back(), "pickup 15");
    run->setStageItem(99, 0);   // no such record: nothing
    // Items 2 and 3 share the one heal slot. The first call puts it in lane 0, and the second,
    // asking for lane 2, changes nothing while the slot is out.
    run->setStageItem(2, 0);
    run->setStageItem(3, 2);   // the heal slot is out already
    EXPECT_EQ(RunView(*run).pickupsState().healPickup->getLocationState(), 0);
}

TEST_F(RunPickups, TheMeterNeitherCountsInTheFeverNorInTheLockAfterIt) {
    GameBattleLayer* run = settledRun(3);
    ASSERT_NE(run, nullptr);
    // The flag is set directly, so the fever is on without the meter having passed through 200,
    // and the coin is the only thing that could move it.
    run->setUpForTest({.feverOn = true});
    placeAhead(run, RunView(*run).pickupsState().coins[0], RunView(*run).heroState().heroLane, 0);
    const int coins = RunView(*run).coreState().coinCount, meter = RunView(*run).pickupsState().coinMeter;
    frames(1);
    EXPECT_FALSE(RunView(*run).pickupsState().coins[0]->isVisible());
    // The coin disappears as if taken, but during a fever neither the coin count nor the meter
    // goes up.
    EXPECT_EQ(RunView(*run).coreState().coinCount, coins);
    EXPECT_EQ(RunView(*run).pickupsState().coinMeter, meter);
    run->setUpForTest({.feverOn = false});

    // From 201 the lock adds one for each second of the run: after 18 seconds it reads 201 + 18 =
    // 219, and the next second sets it back to 0.
    run->setUpForTest({.coinMeter = 201});
    int seconds = RunView(*run).coreState().runSeconds;
    while (RunView(*run).coreState().runSeconds - seconds < 18) frames(1);
    EXPECT_EQ(RunView(*run).pickupsState().coinMeter, 219);
    placeAhead(run, RunView(*run).pickupsState().coins[1], RunView(*run).heroState().heroLane, 0);
    frames(1);
    EXPECT_EQ(RunView(*run).pickupsState().coinMeter, 219) << "a locked meter does not fill";
    // Waits for the clock to move on one more second, the one that opens the lock.
    seconds = RunView(*run).coreState().runSeconds;
    while (RunView(*run).coreState().runSeconds == seconds) frames(1);
    EXPECT_EQ(RunView(*run).pickupsState().coinMeter, 0);
}

}   // namespace
