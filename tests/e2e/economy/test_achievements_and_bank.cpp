// The achievements and the bank played headless from the city hub, as a
// player taps them: the tutorial through both screens (claiming points, a
// hero card summoned, a gem socketed), a chest opened, and what the save holds
// afterwards. Taps during the tutorial go to the centres of the steps' holes,
// so they also prove each highlighted rectangle lies on its control.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
const std::string CLOCK = "2026-12-06T10:30:00";

class AchievementsAndBank : public ::testing::Test {
protected:
    void TearDown() override { eng::SettingsStore::resetForTesting(); }

    // A player past the first run: hero 0 deployed, today's login reward taken.
    void playerAtStep(int step, std::map<std::string, int> more) {
        more["playerGuideNum"] = step;
        more["playAnimation"] = 1;
        more["MRday"] = 6;
        more["MRmonth"] = 11;
        more["MRlogNumber"] = 1;
        more["heroActive0"] = 1;
        more["heroBattle0"] = 1;
        more["iCount31"] = 3;   // assist cards: listed in the bank above the gems
        headless::storeBetweenRuns(dir_ / "data", more);
    }
    headless::GameRun play(const std::string& script, int frames, const std::string& extra = "") {
        return headless::run(dir_ / "data", CLOCK, TO_THE_HUB + script, frames, extra);
    }

    testsupport::TempDir tmp_{"rewards"};
    const fs::path dir_ = tmp_.dir();
};

TEST_F(AchievementsAndBank, TutorialStepsTwelveToEighteenClaimPointsAndSummonAHero) {
    playerAtStep(12, {{"AchievePR4", 600}, {"iCurrentStage", 1}});   // the first run won, 500 metres: 10 points
    const headless::GameRun run = play(
        "200 tapwidget Button_2\n"   // the achievements building, through the hub's hole
        "240 tap 780 394\n"          // step 13: claim the top row
        "280 tap 880 500\n"          // step 14: close
        "340 tapwidget Button_5\n"   // the bank building
        "380 tap 490 394\n"          // step 16: the hero card on the top row
        "420 tap 880 500\n",         // step 17: close
        480);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.details("guide"), (std::vector<std::string>{"12", "13", "14", "15", "16", "17", "18"}));
    EXPECT_EQ(run.details("prompt"),
              (std::vector<std::string>{"恭喜你获得10成就点", "成功召唤暗影刺客，可在英雄祭坛查看"}));
    EXPECT_EQ(run.details("popup"), (std::vector<std::string>{"AchievementLayer open", "AchievementLayer close",
                                                              "BankLayer open", "BankLayer close"}));
    EXPECT_EQ(run.value("playerGuideNum"), 18);
    EXPECT_EQ(run.value("AchieveDC4"), 1);
    EXPECT_EQ(run.value("AchieveLQ4"), 1);
    EXPECT_EQ(run.value("AchieveNum"), 10);
    // The claim's bonus card summoned hero 1 in the bank.
    EXPECT_EQ(run.value("iCount11"), 0);
    EXPECT_EQ(run.store.at("heroActive1"), "true");
    // Opening the bank with two heroes counted them into the hero achievements.
    for (const char* key : {"AchievePR14", "AchievePR15", "AchievePR16", "AchievePR17"}) EXPECT_EQ(run.value(key), 2);
}

TEST_F(AchievementsAndBank, TutorialStepsFortyToFortyThreeSocketAGemAndARestartKeepsIt) {
    // Step 40 comes from closing gem synthesis, which leaves its overlay on the hub; a
    // fresh hub shows it again, and its bank building moves the step on.
    playerAtStep(40, {{"iCurrentStage", 3}, {"iCount43", 1}});   // what the synthesis made: any level takes it
    const headless::GameRun run = play(
        "200 tapwidget Button_5\n"   // the bank, through the hub's hole
        "240 tap 490 298\n"          // step 41: the gem on the second row
        "280 tap 880 500\n",         // step 42: close
        340);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.details("guide"), (std::vector<std::string>{"40", "41", "42", "43"}));
    EXPECT_TRUE(run.details("prompt").empty());
    EXPECT_EQ(run.value("heroGem00"), 43);
    EXPECT_EQ(run.value("iCount43"), 0);
    EXPECT_EQ(run.value("playerGuideNum"), 43);

    // After a restart the socket still holds it; a tap on it in the bank gives it back.
    headless::storeBetweenRuns(dir_ / "data", {{"playerGuideNum", 101}});
    const headless::GameRun again = play("200 tapwidget Button_5\n240 tap 615 280\n280 tapwidget close\n", 340);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.value("heroGem00"), -1);
    EXPECT_EQ(again.value("iCount43"), 1);
}

// The altar's empty socket hands over to the bank; closing the bank leaves the
// hub free to open a screen again.
TEST_F(AchievementsAndBank, TheAltarsEmptySocketOpensTheBankAndClosingItFreesTheHub) {
    playerAtStep(101, {{"iCurrentStage", 3}});   // the tutorial over: no overlay on the hub
    const headless::GameRun run = play(
        "180 swipe 100 300 900 300\n"   // the map dragged to its altar end
        "220 tapwidget Button_0\n"      // the altar
        "280 tap 890 430\n"             // its first socket, empty
        "340 tap 880 500\n"             // the bank's close
        "400 tapwidget Button_5\n",     // the hub's bank building
        440);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.details("popup"),
        (std::vector<std::string>{"HeroAltarLayer open", "BankLayer open", "HeroAltarLayer close", "BankLayer close",
                                  "BankLayer open", "BankLayer close"}));   // the session's end tears the hub down
}

// Item names of the shipped table, to read the prompts back as credits.
std::map<std::string, int> itemIdsByName() {
    std::map<std::string, int> ids;
    std::ifstream table(std::string(BL_SOURCE_DIR) + "/assets/Info/ItemInfo.csv");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        const auto comma = line.find(',');
        const auto next = line.find(',', comma + 1);
        ids[line.substr(comma + 1, next - comma - 1)] = std::stoi(line.substr(0, comma));
    }
    return ids;
}

TEST_F(AchievementsAndBank, AGemBagPaysThreeRollsEachWithItsPromptAndItsCredit) {
    playerAtStep(101, {{"iCount6", 1}});
    const headless::GameRun run =
        play("200 tapwidget Button_5\n240 tap 490 394\n280 tapwidget close\n", 340, "--seed 5");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> prompts = run.details("prompt");
    ASSERT_EQ(prompts.size(), 3u);

    const std::map<std::string, int> ids = itemIdsByName();
    int coins = 0, diamonds = 0;
    std::map<int, int> items;
    for (const std::string& prompt : prompts) {
        int count = 0;
        char name[128] = "";
        ASSERT_EQ(std::sscanf(prompt.c_str(), "恭喜你获得%d个%127s", &count, name), 2) << prompt;
        const std::string reward = name;
        if (reward == "金币") {
            coins += count;
        } else if (reward == "钻石") {
            diamonds += count;
        } else {
            ASSERT_EQ(ids.count(reward), 1u) << reward;
            items[ids.at(reward)] += count;
        }
    }
    EXPECT_EQ(run.value("iCount6"), 0);
    EXPECT_EQ(std::max(run.value("money"), 0), coins);
    EXPECT_EQ(std::max(run.value("gold"), 0), diamonds);
    for (const auto& [id, count] : items) EXPECT_EQ(run.value("iCount" + std::to_string(id)), count) << id;
    EXPECT_EQ(run.details("popup"), (std::vector<std::string>{"BankLayer open", "BankLayer close"}));
}

}   // namespace
