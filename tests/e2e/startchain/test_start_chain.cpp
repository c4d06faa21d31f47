// The launch as a player sees it: logo, start menu, "start", loading screen,
// city hub, run headless from an empty data directory.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

using headless::TraceLine;
namespace fs = std::filesystem;

class StartChain : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_ / "data"); }

    // Runs the game with the script and returns its trace lines.
    std::vector<TraceLine> run(const std::string& script, int frames, const std::string& extra = "",
                               const fs::path& workingDir = {}) {
        const headless::GameRun game = headless::run(dir_ / "data", "", script, frames, extra, workingDir);
        exitCode_ = game.exitCode;
        return game.lines();
    }

    static std::vector<std::pair<int, std::string>> scenes(const std::vector<TraceLine>& lines) {
        std::vector<std::pair<int, std::string>> result;
        for (const auto& t : lines)
            if (t.kind == "scene") result.emplace_back(t.frame, t.detail);
        return result;
    }

    testsupport::TempDir tmp_{"startchain"};
    const fs::path dir_ = tmp_.path();
    int exitCode_ = -1;
};

// The logo's 1 s timer ticks at frames 50, 100 and 150; the third tick asks for
// the menu, which arrives one frame later. The loading screen ticks every 0.1 s
// (5 frames): the first tick loads, the second asks for the hub.
TEST_F(StartChain, LogoMenuLoadingHubAtTheirFrames) {
    auto lines = run("160 tapwidget start\n", 400);
    EXPECT_EQ(exitCode_, 0);
    std::vector<std::pair<int, std::string>> expected = {
        {1, "GameLogoLayer"}, {151, "GameMenu"}, {161, "CLoadingScene"}, {171, "CMainScene"}};
    EXPECT_EQ(scenes(lines), expected);
}

TEST_F(StartChain, WithoutATapTheMenuStays) {
    auto lines = run("", 400);
    std::vector<std::pair<int, std::string>> expected = {{1, "GameLogoLayer"}, {151, "GameMenu"}};
    EXPECT_EQ(scenes(lines), expected);
}

// No pictures, layouts, skeletons or tables at all: the logo goes on without
// its picture, but the menu without its layout is a dead end: the game stops
// when it is made (exit code 1) instead of showing nothing for ever.
TEST_F(StartChain, AnEmptyAssetTreeStopsTheGameWhereTheMenuWouldStart) {
    fs::create_directories(dir_ / "assets");
    auto lines = run("", 300, "--assets '" + (dir_ / "assets").string() + "'");
    EXPECT_EQ(exitCode_, 1);
    std::vector<std::pair<int, std::string>> expected = {{1, "GameLogoLayer"}};
    EXPECT_EQ(scenes(lines), expected);
}

// An asset folder named relative to the working directory loads every file
// kind (layouts, sheets, skeletons, shaders, tables) as the absolute one does:
// the same trace, log lines included, from the logo to the hub.
TEST_F(StartChain, RelativeAssetFolderLoadsLikeTheAbsoluteOne) {
    const fs::path assets = fs::path(BL_ASSET_DIR).lexically_normal();
    const std::string clock = " --clock 2026-12-06T10:30:00";
    auto text = [](const std::vector<TraceLine>& lines) {
        std::vector<std::string> out;
        for (const auto& t : lines) out.push_back(std::to_string(t.frame) + " " + t.kind + " " + t.detail);
        return out;
    };
    const auto absolute = text(run("160 tapwidget start\n", 200, "--assets '" + assets.string() + "'" + clock));
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    const auto relative = text(run("160 tapwidget start\n", 200,
                                   "--assets '" + assets.filename().string() + "'" + clock, assets.parent_path()));
    EXPECT_EQ(exitCode_, 0);
    EXPECT_EQ(relative, absolute);
}

// The sound switch and the one-pop-up rule as the trace shows them: the menu's
// settings open as a pop-up, the switch pauses the music, the host's music
// callback restarts it from the beginning, and the closed pop-up can open again.
TEST_F(StartChain, SettingsPopupSoundSwitchAndHostMusicCallback) {
    auto lines =
        run("160 tapwidget set\n"
            "165 tapwidget set\n"        // covered by the pop-up: no second one
            "170 tapwidget Button_0\n"   // sound off
            "180 hostmusic 1\n"          // the host switches it back on
            "190 tapwidget Button_3\n"   // close
            "210 tapwidget set\n",
            230);
    EXPECT_EQ(exitCode_, 0);
    std::vector<std::string> seen;
    for (const auto& t : lines) {
        if (t.frame >= 160 && t.frame < 230 && (t.kind == "sound" || t.kind == "music" || t.kind == "popup"))
            seen.push_back(t.kind + " " + t.detail);
    }
    const std::vector<std::string> expected = {
        "sound click",  "popup CSetupLayer open",    // 160
        "sound click",  "music pause",               // 170
        "music rewind",                              // 180
        "sound click",  "popup CSetupLayer close",   // 190, gone 0.1 s later
        "sound click",  "popup CSetupLayer open",    // 210
    };
    EXPECT_EQ(seen, expected);
}

}   // namespace
