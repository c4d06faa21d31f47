// The end of a real run: the world slowing down, the win chest and its coins,
// the results written for a win, a loss and the end of an endless run, the
// revive for 3 diamonds, and the way back to the city.
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/RunView.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "tests/game/battle/RunTaps.h"

namespace {

// Plays whole runs frame by frame to their end and compares what the run holds with what it wrote
// to the player, hero and achievement stores. A test forces the end by setting the distance one
// metre short of the stage or by taking 99 health from the hero, then steps frames until the
// result screen is there. RunView reads the run; setUpForTest and addHeroHp change it. The stores
// outlast a run, so amounts read before it serve as baselines.
constexpr int STAGE = 4;                             // pass type 1: 397 metres, speed 15
constexpr int MONEY_GEM = 43, EXPERIENCE_GEM = 44;   // +10 % each

class RunResults : public RunTaps {
protected:
    void SetUp() override {
        RunTaps::SetUp();
        achievements().load();
        heroes().load();
        player().load();
    }

    // Progress of the first achievement of a kind.
    static int progressOfKind(int kind) {
        // The index picks a record, not a kind; later records of the same kind with other targets
        // are not looked at.
        for (int i = 0; i < int(achievements().getAchievementInfo().size()); ++i) {
            if (achievements().getType(i) == kind) return achievements().getAchievementPR(i);
        }
        // Unlike 0, which a record without progress gives, -1 says that no record has this kind.
        return -1;
    }
    // A kind can occur with several targets, so both are needed to pick one record; the result is
    // an index, or -1, which the caller must rule out before using it.
    static int indexOfKind(int kind, int target) {
        const auto records = achievements().getAchievementInfo();
        for (int i = 0; i < int(records.size()); ++i) {
            if (records[std::size_t(i)]->type == kind && records[std::size_t(i)]->target == target) return i;
        }
        return -1;
    }
};

TEST_F(RunResults, AWonRunSlowsDownOpensTheChestAndWritesItsResults) {
    heroes().setGemId(0, 0, MONEY_GEM);
    heroes().setGemId(0, 1, EXPERIENCE_GEM);
    const int expBefore = heroes().getExp(0);
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    frames(60);
    // With 397 metres this sets 396: the run has to cover the last metre itself, so its own check
    // ends the stage.
    run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 1});
    // The cap turns a run that never ends into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && !RunView(*run).endState().runEnding; ++i) frames(1);
    ASSERT_TRUE(RunView(*run).endState().stageWon);

    // 15, 13, ... 1 and then 0, one step every 0.1 s.
    std::vector<int> speeds{RunView(*run).coreState().runSpeed};
    // Only changes are recorded, so the frames spent at one speed leave one entry, and a skipped
    // step would show as a missing number.
    for (int i = 0; i < 100 && !RunView(*run).endState().runStopped; ++i) {
        frames(1);
        if (RunView(*run).coreState().runSpeed != speeds.back()) speeds.push_back(RunView(*run).coreState().runSpeed);
    }
    EXPECT_EQ(speeds, (std::vector<int>{15, 13, 11, 9, 7, 5, 3, 1, 0}));
    frames(1);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::WIN);
    EXPECT_TRUE(RunView(*run).endState().winChest->isVisible());

    // The result screen waits for the chest's twelve coins to reach the hero.
    int mostCoinsShown = 0;
    // Taken after the stop and before the chest's coins fly, so that any change they made would
    // show.
    const float scoreBefore = RunView(*run).coreState().score;
    const int coinsBefore = RunView(*run).coreState().coinCount;
    for (int i = 0; i < 300 && !resultScreen(run); ++i) {
        frames(1);
        int shown = 0;
        // Each visible coin adds 1; the peak is kept because coins may be hidden again before the
        // result screen appears.
        for (const StageItemSkeleton* coin : RunView(*run).pickupsState().chestCoins) shown += coin->isVisible();
        mostCoinsShown = std::max(mostCoinsShown, shown);
    }
    EXPECT_EQ(mostCoinsShown, 12);
    ASSERT_NE(resultScreen(run), nullptr);
    EXPECT_EQ(RunView(*run).coreState().coinCount, coinsBefore);   // chest coins are not picked up
    EXPECT_FLOAT_EQ(RunView(*run).coreState().score, scoreBefore);
    // The number tells the endings apart: 0 for a won stage, 1 for a lost one, 2 for an endless
    // run.
    EXPECT_EQ(traced("event").back(), "result 0");

    // Fractions are cut before the gem's share is added, and that share is cut again: a score of
    // 1300 gives 47.5, so 47, plus 470 / 100 = 4, makes 51.
    const int money = int(RunView(*run).coreState().score * 0.025 + 15),
              experience = int(RunView(*run).coreState().score * 0.35 * RunView(*run).heroState().heroHp);
    EXPECT_EQ(player().getIncreaseMoney(), money + money * 10 / 100);
    EXPECT_EQ(player().getJingYan(), experience + experience * 10 / 100);
    // The hero gains the amount with the gem's share already in it.
    EXPECT_EQ(heroes().getExp(0), expBefore + player().getJingYan());
    EXPECT_EQ(player().getDistance(), RunView(*run).coreState().distance);
    EXPECT_EQ(player().getKillEnemy(), RunView(*run).coreState().killCount);
    EXPECT_EQ(player().getObstacle(), RunView(*run).coreState().obstacleCount);
    EXPECT_EQ(progressOfKind(2), RunView(*run).coreState().distance);
    EXPECT_EQ(progressOfKind(4), player().getIncreaseMoney());
    EXPECT_EQ(progressOfKind(5), int(RunView(*run).coreState().score));
    EXPECT_EQ(progressOfKind(7), player().getIncreaseMoney());
    EXPECT_EQ(progressOfKind(9), RunView(*run).coreState().distance);
    // Kind 10 goes up by one for each stage run, won or lost.
    EXPECT_EQ(progressOfKind(10), 1);

    // Continue: the coins are added and the city comes back.
    const int coins = player().getMoney();
    GameOverLayer* result = resultScreen(run);
    frames(1);
    tapResult(result, "Info/Button");
    frames(20);
    // The baseline was read with the result screen already open, so this shows that the income is
    // paid on leaving, not when the results are written.
    EXPECT_EQ(player().getMoney(), coins + player().getIncreaseMoney());
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), "CMainScene");
}

TEST_F(RunResults, ALostRunRecordsItsNumbersEarnsNothingAndGivesStaminaBack) {
    const int stamina = player().getTili(), expBefore = heroes().getExp(0);
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    frames(60);
    run->setUpForTest({.distance = 520});   // past the 500-metre achievement of one run
    // No frame runs between setting the distance and this blow, which is why exactly 520 metres
    // are expected below.
    run->addHeroHp(-99);
    ASSERT_NE(untilResult(run, 200), nullptr);
    EXPECT_EQ(traced("event").back(), "result 1");
    EXPECT_EQ(player().getIncreaseMoney(), 0);
    EXPECT_EQ(player().getJingYan(), 0);
    EXPECT_EQ(heroes().getExp(0), expBefore);
    EXPECT_EQ(player().getDistance(), 520);
    EXPECT_EQ(progressOfKind(2), 520);
    EXPECT_EQ(progressOfKind(10), 1);
    // Measured against the amount before startRun, so whatever the start changed is included.
    EXPECT_EQ(player().getTili(), stamina + 5);

    // The best-run record reached here stays reached after a shorter run.
    const int best = indexOfKind(2, 500);
    // An index of -1 must not reach getReachType.
    ASSERT_GE(best, 0);
    EXPECT_TRUE(achievements().getReachType(best));
    eng::Director::getInstance()->resetForTesting();   // the same store, a new run
    GameBattleLayer* next = startRun(STAGE);
    frames(60);
    next->addHeroHp(-99);
    ASSERT_NE(untilResult(next, 200), nullptr);
    // Progress follows the latest run and drops below 520 again, while the reached mark does not
    // drop with it.
    EXPECT_LT(progressOfKind(2), 500);
    EXPECT_TRUE(achievements().getReachType(best));
    EXPECT_EQ(progressOfKind(10), 2);
}

TEST_F(RunResults, AnEndlessRunEndsOnlyWithTheHerosFallAndPaysByScore) {
    heroes().setGemId(0, 0, MONEY_GEM);
    const int stamina = player().getTili();
    GameBattleLayer* run = startRun(0, true);
    ASSERT_NE(run, nullptr);
    frames(60);
    // Far beyond any distance used for a stage here; the 30 frames that follow would show an
    // ending caused by distance.
    run->setUpForTest({.distance = 100000, .score = 4321});
    frames(30);
    EXPECT_FALSE(RunView(*run).endState().runEnding);
    run->addHeroHp(-99);
    ASSERT_NE(untilResult(run, 200), nullptr);
    EXPECT_EQ(traced("event").back(), "result 2");
    // The 15 of a won stage is missing here: a score of 4321 gives 108, and the gem makes it 118.
    const int money = int(RunView(*run).coreState().score * 0.025);
    EXPECT_EQ(player().getIncreaseMoney(), money + money * 10 / 100);
    // Uses the hero's stored health, since the fall has used up the run's own. No experience gem
    // is set, so nothing is added.
    EXPECT_EQ(player().getJingYan(), int(RunView(*run).coreState().score * 0.35 * heroes().getHP(0)));
    EXPECT_EQ(progressOfKind(10), 0);   // endless runs are not stages played
    EXPECT_EQ(player().getTili(), stamina);
    tapResult(resultScreen(run), "Info/Button");
    frames(20);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), "CMainScene");
}

TEST_F(RunResults, ARevivalForThreeDiamondsReturnsTheHeroToTheRun) {
    // Exactly the price, so the revival must leave 0.
    player().setGold(3);
    GameBattleLayer* run = startRun(STAGE);
    ASSERT_NE(run, nullptr);
    frames(60);
    run->addHeroHp(-99);
    GameOverLayer* result = untilResult(run, 200);
    ASSERT_NE(result, nullptr);
    frames(1);
    tapResult(result, "yes");
    // The revival takes several frames; waiting for runEnding to clear keeps the checks below from
    // reading a half-restored run.
    for (int i = 0; i < 200 && RunView(*run).endState().runEnding; ++i) frames(1);
    EXPECT_TRUE(happened("revive"));
    EXPECT_EQ(player().getGold(), 0);
    EXPECT_EQ(resultScreen(run), nullptr);
    EXPECT_FALSE(RunView(*run).endState().runEnding);
    EXPECT_FALSE(RunView(*run).endState().runStopped);
    EXPECT_EQ(RunView(*run).coreState().runSpeed, RunView(*run).coreState().baseSpeed);
    EXPECT_FLOAT_EQ(RunView(*run).heroState().heroHp, RunView(*run).heroState().heroMaxHp);
    EXPECT_EQ(RunView(*run).heroState().heroAction, _HeroAction::RUN);
    const int metres = RunView(*run).coreState().distance;
    frames(120);
    EXPECT_GT(RunView(*run).coreState().distance, metres);   // running again

    // A second fall ends the run again.
    run->setUpForTest({.heroGuarded = false});
    // The guard is switched off just before, so that this blow counts.
    run->addHeroHp(-99);
    ASSERT_NE(untilResult(run, 200), nullptr);
    EXPECT_EQ(traced("event").back(), "result 1");
}

}   // namespace
