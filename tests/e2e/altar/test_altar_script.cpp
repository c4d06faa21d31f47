// The hero altar played headless, as a player's sessions. A first launch: the
// hub's step 0 leads to the altar, the starter hero card summons 剑圣,
// deploying him and closing the altar leave the hub at step 4, every tap on
// the spot the tutorial highlights. Later launches of the same save: another
// hero deployed and upgraded at the altar is the hero the next run plays.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;

// The centre of a guide row's rectangle (Info/PlayerGuideInfo.csv).
std::string tapStep(int frame, int x, int y, int w, int h) {
    return std::to_string(frame) + " tap " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) + "\n";
}

TEST(HeroAltarScript, FromTheFirstHubThroughSummonDeployAndCloseToStepFour) {
    const fs::path dir = fs::temp_directory_path() / ("altar_e2e_" + std::to_string(::getpid())) / "data";
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir);
    const std::string script =
        "160 tapwidget start\n"              // the menu
        "200 tapwidget button\n"             // the day's login reward, before the tutorial starts
        + tapStep(400, 100, 140, 170, 170)   // step 0: the altar building
        + tapStep(440, 256, 376, 110, 48)    // step 1: summon
        + tapStep(480, 256, 376, 110, 48)    // step 2: deploy
        + tapStep(520, 875, 465, 60, 60);    // step 3: close
    const headless::GameRun run = headless::run(dir, "2026-12-06T10:30:00", script, 600);
    fs::remove_all(dir.parent_path());
    ASSERT_EQ(run.exitCode, 0);

    EXPECT_EQ(run.details("guide"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    const std::vector<std::string> popups = run.details("popup");
    EXPECT_NE(std::find(popups.begin(), popups.end(), "HeroAltarLayer open"), popups.end());
    EXPECT_NE(std::find(popups.begin(), popups.end(), "HeroAltarLayer close"), popups.end());
    // Summon (11), deploy (4), close (12), in that order after the hub's taps.
    const std::vector<std::string> sounds = run.details("sound");
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sounds.end() - 3, sounds.end()), (std::vector<std::string>{"11", "4", "12"}));

    EXPECT_EQ(run.value("playerGuideNum"), 4);
    EXPECT_EQ(run.store.at("heroActive0"), "true");
    EXPECT_EQ(run.store.at("heroBattle0"), "true");
    EXPECT_EQ(run.value("useHeroId"), 0);
    EXPECT_EQ(run.value("iCount10"), 0);   // the starter card, used
    for (int h = 1; h < 5; ++h) {
        EXPECT_EQ(run.store.at("heroActive" + std::to_string(h)), "false") << h;
        EXPECT_EQ(run.store.at("heroBattle" + std::to_string(h)), "false") << h;
    }
}

TEST(HeroAltarScript, TheHeroDeployedAndUpgradedAtTheAltarIsTheOneTheNextRunPlays) {
    const fs::path dir = fs::temp_directory_path() / ("altar_e2e_run_" + std::to_string(::getpid())) / "data";
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir);
    const std::string clock = "2026-12-06T10:30:00";
    // A player past the tutorial, owning 剑圣 (in use) and 圣骑士 with 500
    // experience, today's login reward already claimed.
    headless::storeBetweenRuns(dir, {{"playerGuideNum", 101},
                                     {"playAnimation", 1},
                                     {"MRday", 6},
                                     {"MRmonth", 11},
                                     {"MRlogNumber", 1},
                                     {"useHeroId", 0},
                                     {"heroActive0", 1},
                                     {"heroBattle0", 1},
                                     {"heroActive2", 1},
                                     {"heroExp2", 500},
                                     {"iCurrentStage", 3}});
    const std::string script =
        "160 tapwidget start\n"
        "200 swipe 100 300 900 300\n"   // the map dragged to its altar end
        "240 tapwidget Button_0\n"      // the altar building
        "270 tap 311 180\n"             // 圣骑士's deploy button, third row
        "290 tap 733 200\n"             // hero upgrade
        "320 tap 480 70\n"              // the pop-up's upgrade button
        "340 tap 838 470\n"             // the pop-up's close
        "380 tap 905 495\n";            // the altar's close
    const headless::GameRun altar = headless::run(dir, clock, script, 440);
    ASSERT_EQ(altar.exitCode, 0);
    EXPECT_EQ(altar.value("useHeroId"), 2);
    EXPECT_EQ(altar.store.at("heroBattle2"), "true");
    EXPECT_EQ(altar.store.at("heroBattle0"), "false");
    EXPECT_EQ(altar.value("heroLevel2"), 2);
    EXPECT_EQ(altar.value("heroExp2"), 0);
    EXPECT_EQ(altar.value("heroHP2"), 1);
    EXPECT_EQ(altar.value("heroAtk2"), 1);

    // The next launch goes straight into stage 0: 圣骑士's base HP 6, plus the level's 1.
    headless::storeBetweenRuns(dir, {{"playerGuideNum", 101}});
    const headless::GameRun run = headless::run(dir, clock, "", 120, "--start-stage 0");
    fs::remove_all(dir.parent_path());
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> seconds = run.details("run");
    ASSERT_FALSE(seconds.empty());
    EXPECT_NE(seconds.front().find(" hp=7 "), std::string::npos) << seconds.front();
}

}   // namespace
