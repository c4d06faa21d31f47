// The run as it is checked from outside: `brisklander --headless --start-stage N`
// goes from loading straight into the run and plays it to its end without
// input, the per-second counters rise as the run goes, and the same seed gives
// the same trace twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class RunFromHost : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("run_from_host_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The trace of a run in a fresh save, every line as printed.
    std::vector<std::string> play(const std::string& flags, int frames, const std::string& save) {
        fs::create_directories(dir_ / save);
        const std::string command = std::string(BL_GAME_BINARY) + " --headless --seed 1 --trace " + flags +
                                    " --frames " + std::to_string(frames) + " --data-dir '" +
                                    (dir_ / save).string() + "' 2>/dev/null";
        std::vector<std::string> lines;
        FILE* out = popen(command.c_str(), "r");
        if (!out) return lines;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, out)) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n') line.pop_back();
            lines.push_back(line);
        }
        exitCode_ = pclose(out);
        return lines;
    }

    static std::vector<std::string> withKind(const std::vector<std::string>& lines, const std::string& kind) {
        std::vector<std::string> result;
        for (const std::string& line : lines) {
            const auto space = line.find(' ');
            if (space != std::string::npos && line.compare(space + 1, kind.size() + 1, kind + " ") == 0) {
                result.push_back(line.substr(space + kind.size() + 2));
            }
        }
        return result;
    }

    fs::path dir_;
    int exitCode_ = -1;
};

TEST_F(RunFromHost, StartStagePlaysARunToItsEndTheSameWayTwice) {
    const std::vector<std::string> first = play("--start-stage 0", 3000, "a");
    EXPECT_EQ(exitCode_, 0);
    const std::vector<std::string> scenes = withKind(first, "scene");
    EXPECT_EQ(scenes, (std::vector<std::string>{"CLoadingScene", "GameBattleLayer"}))
        << "no logo, no menu, no hub";

    const std::vector<std::string> events = withKind(first, "event");
    int ends = 0;
    for (const std::string& e : events) ends += e == "end won" || e == "end lost";
    EXPECT_EQ(ends, 1) << "the run ends once, won or lost";

    // Every second: the counters only grow and the distance moves at the stage's pace.
    const std::regex runLine(
        R"(sec=(\d+) distance=(\d+) score=(\d+) coins=(\d+) kills=(\d+) obstacles=(\d+) hp=([\d.]+) lane=([0-2]) speed=(\d+))");
    const std::vector<std::string> runs = withKind(first, "run");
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

    const std::vector<std::string> again = play("--start-stage 0", 3000, "b");
    EXPECT_EQ(again, first);
}

TEST_F(RunFromHost, EndlessGoesIntoTheEndlessRun) {
    const std::vector<std::string> lines = play("--endless", 200, "endless");
    EXPECT_EQ(exitCode_, 0);
    EXPECT_EQ(withKind(lines, "scene").back(), "GameBattleLayer");
    const std::vector<std::string> runs = withKind(lines, "run");
    ASSERT_FALSE(runs.empty());
    EXPECT_NE(runs.back().find("speed=15"), std::string::npos) << runs.back();
}

TEST_F(RunFromHost, AStageThatIsNotThereLeadsToTheHub) {
    const std::vector<std::string> lines = play("--start-stage 9999", 60, "missing");
    EXPECT_EQ(withKind(lines, "scene").back(), "CMainScene");
    const std::vector<std::string> bad = play("--start-stage x", 10, "bad");
    EXPECT_NE(exitCode_, 0);
}

}  // namespace
