// Stored and table numbers at the integer limits: every sum and product the
// progress, the screens' figures and the run's reward make of them stops at
// int's limit instead of overflowing (the sanitizer build fails on any
// overflow), and a negative stored count loads as 0.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/battle/RunEndRules.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/heroes/HeroUpgradeRules.h"
#include "src/progress/CPlayerInfo.h"
#include "tests/game/TestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

class IntegerLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::freshStore(dir.path()); }
    // Looked up on each call instead of being kept, because storedText reopens the store between
    // uses.
    static eng::SettingsStore& store() { return *eng::SettingsStore::getInstance(); }
    // Reopens the store first, so the text is what reached the disk and not a value in memory. A
    // missing key gives a text that no number can match.
    static std::string storedText(const char* key) {
        testsupport::reopenStore();
        const auto entries = store().entries();
        const auto it = entries.find(key);
        return it == entries.end() ? "<none>" : it->second;
    }
    testsupport::TempDir dir;
};

TEST_F(IntegerLimitsTest, AddersStopAtTheLimitsAndStoreTheLimit) {
    // One row per table is enough, as every case uses index 0. The tables receive the rows by
    // address, so the vectors must neither grow nor go away during the test.
    std::vector<_ItemInfo> itemRows(1);
    CItemInfo items;
    items.addItemInfo(&itemRows[0]);
    std::vector<_HeroInfo> heroRows(1);
    CHeroInfo heroes;
    heroes.addHeroInfo(&heroRows[0]);
    std::vector<_SkillInfo> skillRows(1);
    CSkillInfo skills;
    skills.addItemInfo(&skillRows[0]);
    std::vector<_AchievementInfo> achievementRows(1);
    CAchievementInfo achievements;
    achievements.addAchievementInfo(&achievementRows[0]);

    struct Case {
        const char* key;
        int start, delta;
        std::function<void(int)> add;
        const char* expected;
    };
    // A fresh account per case reads the start value from the store.
    auto account = [](auto adder) {
        // The adder is captured by value because the returned function runs long after this call
        // has ended.
        return [adder](int delta) {
            CPlayerInfo player;
            (player.*adder)(delta);
        };
    };
    // The first sum would be 2147483800, 153 past the limit. The heroLevel0 row goes the other way
    // and must stop at the lower limit.
    const Case cases[] = {
        {"money", 2147483000, 800, account(&CPlayerInfo::addMoney), "2147483647"},   // the day-one login reward
        {"gold", INT_MAX - 2, 3, account(&CPlayerInfo::addGold), "2147483647"},
        {"tili", INT_MAX, 1, account(&CPlayerInfo::addTili), "2147483647"},
        {"battlePower", INT_MAX - 1, 5, account(&CPlayerInfo::addBattlePower), "2147483647"},
        {"iCount0", INT_MAX, 1, [&](int d) { items.addItemCount(0, d); }, "2147483647"},
        {"heroExp0", INT_MAX - 10, 1000, [&](int d) { heroes.addExp(0, d); }, "2147483647"},
        {"heroAtk0", INT_MAX, 1, [&](int d) { heroes.addAtk(0, d); }, "2147483647"},
        {"heroLevel0", INT_MIN, -1, [&](int d) { heroes.addLevel(0, d); }, "-2147483648"},
        {"skillAtk0", INT_MAX, 1, [&](int d) { skills.addSkillAtk(0, d); }, "2147483647"},
        {"AchievePR0", INT_MAX, 7, [&](int d) { achievements.addAchievementPR(0, d); }, "2147483647"},
        {"AchieveNum", INT_MAX, 10, [&](int d) { achievements.addAchievementNum(d); }, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store().setInt(c.key, c.start);
        // The start value has to be in the store before the loads below, which bring it into the
        // tables; the account cases read it when their account is constructed.
        store().commit();
        items.load();
        heroes.load();
        skills.load();
        achievements.load();
        c.add(c.delta);
        EXPECT_EQ(storedText(c.key), c.expected);
    }
}

TEST_F(IntegerLimitsTest, FiguresOfHugeStoredAndTableStatsStopAtTheLimit) {
    std::vector<_HeroInfo> rows(1);
    rows[0].hp = INT_MAX;   // a table column at the limit
    rows[0].atk = 2;
    CHeroInfo heroes;
    heroes.addHeroInfo(&rows[0]);
    store().setInt("heroHP0", 5);
    // Large enough to pass the limit once shownStat multiplies it by 1000: 3000000 x 1000 is above
    // 2147483647.
    store().setInt("heroAtk0", 3000000);
    heroes.load();
    // The table's INT_MAX and the stored 5 are summed, and the sum stays at the limit.
    EXPECT_EQ(heroes.getHP(0), INT_MAX);
    EXPECT_EQ(CHeroInfo::shownStat(heroes.getAtk(0)), INT_MAX);
    EXPECT_EQ(CHeroInfo::shownStat(heroes.getHP(0), 40), INT_MAX);
    // -3000000 x 1000 - 1 is below INT_MIN, so the figure stops at the lower limit.
    EXPECT_EQ(CHeroInfo::shownStat(-3000000, -1), INT_MIN);
    // An ordinary case shows the formula: 7 x 1000 + 250.
    EXPECT_EQ(CHeroInfo::shownStat(7, 250), 7250);
}

TEST_F(IntegerLimitsTest, RewardsAndUpgradePricesOfExtremeInputsStayInRange) {
    using Outcome = RunEndRules::Outcome;
    const RunEndRules::Reward endless = RunEndRules::reward(Outcome::ENDLESS_END, 1e9f, 1, INT_MAX, INT_MAX, INT_MAX);
    EXPECT_EQ(endless.money, INT_MAX);
    EXPECT_EQ(endless.experience, INT_MAX);
    // The product of 3e38 and 1e30 is far beyond float's range, yet both results must be valid
    // ints. The INT_MIN percent bonus takes money to the lower limit, while 0 percent leaves
    // experience at the upper one.
    const RunEndRules::Reward won = RunEndRules::reward(Outcome::WON, 3e38f, 1e30f, 1, INT_MIN, 0);
    EXPECT_EQ(won.money, INT_MIN);
    EXPECT_EQ(won.experience, INT_MAX);
    // The last two arguments are percentages, 20 for money and 10 for experience: 40 + 8 = 48 and
    // 700 + 70 = 770.
    const RunEndRules::Reward plain = RunEndRules::reward(Outcome::WON, 1000, 2, 1, 20, 10);
    EXPECT_EQ(plain.money, 48);         // 40 + 20 %
    EXPECT_EQ(plain.experience, 770);   // 700 + 10 %
    EXPECT_EQ(RunEndRules::achievementChange(5, 0, 0, 1e20f, false).value, INT_MAX);

    // These 35 pairs have no expected results: the calls only have to finish, and the sanitizer
    // build fails if one of them overflows.
    for (int level : {INT_MIN, -5000, 0, 1, 40, 5000, INT_MAX}) {
        SCOPED_TRACE(level);
        for (int exp : {INT_MIN, -1, 0, 1, INT_MAX}) {
            (void)HeroUpgradeRules::coveredPercent(exp, level);
            (void)HeroUpgradeRules::heroHint(level, exp);
            (void)HeroUpgradeRules::skillPress(level, INT_MAX, exp, 0, false);
        }
    }
    EXPECT_EQ(HeroUpgradeRules::coveredPercent(INT_MAX, INT_MIN), INT_MAX);
    // 250 is half of the 500 experience that level 1 asks for.
    EXPECT_EQ(HeroUpgradeRules::coveredPercent(250, 1), 50);
}

TEST_F(IntegerLimitsTest, NegativeStoredCountsLoadAsZeroSoStaminaRefillsAgain) {
    for (const char* key : {"money", "gold", "tili", "battlePower", "winGameLevelID"}) store().setInt(key, -5);
    // A valid value among the negative ones, to show that loading changes only what is below 0.
    store().setInt("useHeroId", 2);
    store().commit();
    // Must exist before the account, whose constructor reads the store and logs the bad values.
    testsupport::LogCapture logs;
    CPlayerInfo player;
    EXPECT_EQ(player.getMoney(), 0);
    EXPECT_EQ(player.getGold(), 0);
    EXPECT_EQ(player.getTili(), 0);
    EXPECT_EQ(player.getBattlePower(), 0);
    EXPECT_EQ(player.getWinGameLevelID(), 0);
    EXPECT_EQ(player.getUseHeroId(), 2);
    EXPECT_TRUE(logs.contains("key \"tili\" holds -5, below 0; read as 0"));
    // The setter ignores negatives, so counting up from -5 would offer -4 and never land; from 0
    // the first credit is 1 and is stored.
    player.setTili(player.getTili() + 1);   // the refill clock's credit now lands
    EXPECT_EQ(storedText("tili"), "1");
}

}   // namespace
