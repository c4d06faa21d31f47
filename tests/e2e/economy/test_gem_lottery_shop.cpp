// Gem synthesis, the lottery and the exchange shop played headless from the
// city hub as a player taps them, with what the trace and the save show
// afterwards. The tutorial runs go through the centres of the steps' holes, so
// they also prove each highlighted rectangle lies on its control; the lottery's
// free draw is followed across days and a year's end with --clock.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The hub is the running scene from frame 171 when "start" is tapped on 160.
const std::string TO_THE_HUB = "160 tapwidget start\n";
// At the end of the tutorial the map rests at its middle: a swipe brings the lottery building in.
const std::string TO_THE_LOTTERY = "200 swipe 900 300 100 300\n280 tapwidget Button_4\n";

class GemLotteryShop : public ::testing::Test {
protected:
    void TearDown() override { eng::SettingsStore::resetForTesting(); }

    // A player with hero 0 deployed who has taken the login reward of the day (day of month, month from 0).
    void player(int step, int day, int month, std::map<std::string, int> more = {}) {
        more["playerGuideNum"] = step;
        more["playAnimation"] = 1;
        more["MRday"] = day;
        more["MRmonth"] = month;
        more["MRlogNumber"] = 1;
        more["heroActive0"] = 1;
        more["heroBattle0"] = 1;
        headless::storeBetweenRuns(dir_ / "data", more);
    }
    headless::GameRun play(const std::string& clock, const std::string& script, int frames) {
        return headless::run(dir_ / "data", clock, TO_THE_HUB + script, frames, "--seed 5");
    }

    testsupport::TempDir tmp_{"gemlotteryshop"};
    const fs::path dir_ = tmp_.dir();
};

TEST_F(GemLotteryShop, GemSynthesisTutorialStepsThirtySixToForty) {
    player(36, 6, 11, {{"iCount32", 2}, {"money", 200}});
    const headless::GameRun run = play("2026-12-06T10:30:00",
                                       "200 tapwidget Button_6\n"   // the gem building, through the hub's hole
                                       "240 tap 440 414\n"          // step 37: choose the rough rubies
                                       "280 tap 695 82\n"           // step 38: synthesise
                                       "420 tap 862 474\n",         // step 39: close
                                       480);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.details("guide"), (std::vector<std::string>{"36", "37", "38", "39", "40"}));
    EXPECT_EQ(run.details("prompt"), std::vector<std::string>{"恭喜你获得1个红宝石"});
    EXPECT_EQ(run.details("popup"), (std::vector<std::string>{"GemUpgradeLayer open", "GemUpgradeLayer close"}));
    EXPECT_EQ(run.value("money"), 0);
    EXPECT_EQ(run.value("iCount32"), 0);
    EXPECT_EQ(run.value("iCount39"), 1);
    EXPECT_EQ(run.value("playerGuideNum"), 40);
}

TEST_F(GemLotteryShop, LotteryTutorialStepsFortyFourToTheEnd) {
    player(44, 6, 11);
    const headless::GameRun run = play("2026-12-06T10:30:00",
                                       "200 tapwidget Button_4\n"   // the lottery building
                                       "240 tap 479 261\n"          // step 45: the free draw
                                       "440 tap 480 130\n"          // step 46: the prize box's button
                                       "500 tap 910 490\n"          // step 47: close
                                       "560 tap 480 270\n",         // the final message
                                       600);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.details("guide"), (std::vector<std::string>{"44", "45", "46", "47", "100"}));   // 44 on the hub
    EXPECT_TRUE(run.details("prompt").empty());
    EXPECT_EQ(run.details("popup"), (std::vector<std::string>{"ChouJiangLayer open", "ChouJiangLayer close"}));
    EXPECT_EQ(run.value("playerGuideNum"), 101);
    EXPECT_EQ(run.value("day"), 339);   // 6 December
    EXPECT_EQ(run.store.at("freeTypeToday"), "false");
    EXPECT_EQ(run.value("freeDrawYear"), 2026);
    // Seed 5 wins wheel position 5 of the free draw's record: one rough gold crystal.
    EXPECT_EQ(run.value("iCount36"), 1);
}

TEST_F(GemLotteryShop, TheFreeDrawComesBackWithEachNewDayAndOverTheYearsEnd) {
    struct Visit {
        const char* clock;
        int dayOfMonth, month;
        bool refused;
        int storedDay, storedYear;
    } visits[] = {
        {"2026-12-31T20:00:00", 31, 11, false, 364, 2026}, {"2026-12-31T23:30:00", 31, 11, true, 364, 2026},
        {"2027-01-01T00:30:00", 1, 0, false, 0, 2027},     {"2027-01-01T12:00:00", 1, 0, true, 0, 2027},
        {"2027-01-02T09:00:00", 2, 0, false, 1, 2027},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.clock);
        player(101, v.dayOfMonth, v.month);
        const headless::GameRun run = play(v.clock, TO_THE_LOTTERY + "320 tap 479 261\n", 400);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.details("popup"), (std::vector<std::string>{"ChouJiangLayer open", "ChouJiangLayer close"}));
        EXPECT_EQ(run.details("prompt"),
                  v.refused ? std::vector<std::string>{"免费抽奖次数已用尽"} : std::vector<std::string>{});
        EXPECT_EQ(run.value("day"), v.storedDay);
        EXPECT_EQ(run.value("freeDrawYear"), v.storedYear);
    }
}

TEST_F(GemLotteryShop, ShopPurchasesInEveryCurrencyThenTutorialStepFortyFourLeadsToTheLottery) {
    player(43, 6, 11, {{"gold", 12}, {"money", 100}, {"AchieveNum", 100}});
    const headless::GameRun run = play("2026-12-06T10:30:00",
                                       "200 tap 55 488\n"     // the head opens the shop
                                       "240 tap 190 81\n"     // small coin pack, 1 diamond
                                       "270 tap 745 81\n"     // small stamina pack, 1 diamond
                                       "300 tap 350 427\n"    // the coins tab
                                       "330 tap 190 81\n"     // the paladin card: 5000 coins wanted
                                       "360 tap 510 427\n"    // the achievements tab
                                       "390 tap 375 81\n"     // the supreme chest, 70 points
                                       "420 tap 862 474\n"    // close
                                       "460 tap 720 225\n",   // step 44 on the hub: the lottery building
                                       500);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.details("prompt"),
              (std::vector<std::string>{"成功购买小金币包", "成功购买小体力包", "金币不足", "成功购买至尊宝箱"}));
    EXPECT_EQ(run.details("popup"),
              (std::vector<std::string>{"ShopLayer open", "ShopLayer close", "ChouJiangLayer open",
                                        "ChouJiangLayer close"}));   // the last when the game ends
    EXPECT_EQ(run.details("guide"),
              (std::vector<std::string>{"43", "44", "45"}));   // 43 on the hub, 44 on it after closing
    EXPECT_EQ(run.value("gold"), 10);
    EXPECT_EQ(run.value("money"), 300);
    EXPECT_EQ(run.value("tili"), 105);
    EXPECT_EQ(run.value("AchieveNum"), 30);
    EXPECT_EQ(run.value("iCount9"), 1);
    EXPECT_EQ(run.value("iCount12"), -1);   // never bought
    EXPECT_EQ(run.value("playerGuideNum"), 45);
}

// Without the 3 diamonds, the loss screen's revive opens the shop over the run; the shop sells
// no diamonds, so closing it goes straight back to the city.
TEST_F(GemLotteryShop, AReviveWithTwoDiamondsOpensTheShopAndClosingItReturnsToTheCity) {
    const auto lostRun = [this](const std::string& script, int frames) {
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        headless::storeBetweenRuns(dir_ / "data", {{"playerGuideNum", 101}, {"gold", 2}});
        return headless::run(dir_ / "data", "2026-12-06T10:30:00", script, frames, "--seed 1 --start-stage 0");
    };
    const headless::GameRun untouched = lostRun("", 3000);
    const int lost = untouched.frameOf("event", "result 1");
    ASSERT_GT(lost, 0) << "the hero should fall on its own";

    const std::string yes = std::to_string(lost + 25), close = std::to_string(lost + 60);
    const headless::GameRun run = lostRun(yes + " tapwidget yes\n" + close + " tap 862 474\n", lost + 120);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.frameOf("popup", "ShopLayer open"), lost + 25);
    EXPECT_EQ(run.frameOf("scene", "CMainScene"), lost + 61);   // the frame after the close, no delay
    EXPECT_EQ(run.frameOf("event", "revive"), -1);
    EXPECT_EQ(run.value("gold"), 2);
}

}   // namespace
