// The run as it is checked from outside: `brisklander --headless --start-stage N`
// goes from loading straight into the run and plays it to its end without
// input, the per-second counters rise as the run goes, and the same seed gives
// the same trace twice.
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class RunFromHost : public ::testing::Test {
protected:
    // The trace of a run with seed 1 in a fresh save.
    headless::GameRun play(const std::string& flags, int frames, const std::string& save) {
        return headless::run(tmp_ / save, "", "", frames, "--seed 1 " + flags);
    }

    testsupport::TempDir tmp_{"run_from_host"};
};

TEST_F(RunFromHost, StartStagePlaysARunToItsEndTheSameWayTwice) {
    const headless::GameRun first = play("--start-stage 0", 3000, "a");
    EXPECT_EQ(first.exitCode, 0);
    const std::vector<std::string> scenes = first.details("scene");
    EXPECT_EQ(scenes, (std::vector<std::string>{"CLoadingScene", "GameBattleLayer"})) << "no logo, no menu, no hub";

    const std::vector<std::string> events = first.details("event");
    int ends = 0;
    for (const std::string& e : events) ends += e == "end won" || e == "end lost";
    EXPECT_EQ(ends, 1) << "the run ends once, won or lost";

    // Every second: the counters only grow and the distance moves at the stage's pace.
    const std::regex runLine(
        R"(sec=(\d+) distance=(\d+) score=(\d+) coins=(\d+) kills=(\d+) obstacles=(\d+) hp=([\d.]+) lane=([0-2]) speed=(\d+))");
    const std::vector<std::string> runs = first.details("run");
    ASSERT_GE(runs.size(), 10u);
    int lastSec = 0, lastDistance = -1, lastScore = -1;
    for (const std::string& r : runs) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r, m, runLine)) << r;
        EXPECT_EQ(std::stoi(m[1]), lastSec + 1) << r;
        EXPECT_GE(std::stoi(m[2]), lastDistance) << r;
        EXPECT_GE(std::stoi(m[3]), lastScore) << r;
        lastSec = std::stoi(m[1]);
        lastDistance = std::stoi(m[2]);
        lastScore = std::stoi(m[3]);
    }
    std::smatch second;
    ASSERT_TRUE(std::regex_match(runs[1], second, runLine));
    EXPECT_EQ(second[2], "17") << "the first stage: 10 points a frame, a metre every 6 frames";
    EXPECT_EQ(second[9], "10");

    const headless::GameRun again = play("--start-stage 0", 3000, "b");
    EXPECT_EQ(again.trace, first.trace);
}

TEST_F(RunFromHost, EndlessGoesIntoTheEndlessRun) {
    const headless::GameRun endless = play("--endless", 200, "endless");
    EXPECT_EQ(endless.exitCode, 0);
    EXPECT_EQ(endless.details("scene").back(), "GameBattleLayer");
    const std::vector<std::string> runs = endless.details("run");
    ASSERT_FALSE(runs.empty());
    EXPECT_NE(runs.back().find("speed=15"), std::string::npos) << runs.back();
}

TEST_F(RunFromHost, AStageThatIsNotThereLeadsToTheHub) {
    EXPECT_EQ(play("--start-stage 9999", 60, "missing").details("scene").back(), "CMainScene");
    EXPECT_NE(play("--start-stage x", 10, "bad").exitCode, 0);
}

}   // namespace
