// A first launch played headless to the hero altar and back: the hub's step 0
// leads to the altar, the starter hero card summons 剑圣, deploying him and
// closing the altar leave the hub at step 4. Every tap lands on the spot the
// tutorial highlights, as a player's finger would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/support/HeadlessGame.h"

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
    const std::string script = "160 tapwidget start\n"   // the menu
                               "200 tapwidget button\n"  // the day's login reward, before the tutorial starts
                               + tapStep(400, 100, 140, 170, 170)    // step 0: the altar building
                               + tapStep(440, 256, 376, 110, 48)     // step 1: summon
                               + tapStep(480, 256, 376, 110, 48)     // step 2: deploy
                               + tapStep(520, 875, 465, 60, 60);     // step 3: close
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

}  // namespace
