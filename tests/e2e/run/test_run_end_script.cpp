// The end of a run played by the built game, headless: a won stage's result
// screen tapped back to the city with the result in the save, and a lost run
// revived for 3 diamonds that runs on and ends again.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* CLOCK = "2026-12-06T10:30:00";
// A player past the tutorial (whose city would hand out the first-launch kit again).
constexpr int PAST_TUTORIAL = 100;
// Played without a touch, the first is won (397 metres) and the second lost.
constexpr const char* WON_STAGE = "4";
constexpr const char* LOST_STAGE = "0";

class RunEndScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("run_end_e2e_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    headless::GameRun play(const std::string& script, int frames, const std::string& stage) {
        return headless::run(dir, CLOCK, script, frames, "--seed 1 --start-stage " + stage);
    }
    // The frame of the first trace line "FRAME KIND DETAIL"; -1 when there is none.
    static int frameOf(const headless::GameRun& run, const std::string& kind, const std::string& detail) {
        for (const std::string& line : run.trace) {
            const auto first = line.find(' ');
            if (first == std::string::npos) continue;
            if (line.substr(first + 1) == kind + " " + detail) return std::stoi(line.substr(0, first));
        }
        return -1;
    }

    fs::path dir;
};

TEST_F(RunEndScript, AWonStagesResultScreenLeadsToTheCityWithTheResultSaved) {
    headless::storeBetweenRuns(dir, {{"playerGuideNum", PAST_TUTORIAL}, {"iCurrentStage", 4}, {"money", 100}});
    // Where the result screen comes, in this deterministic run.
    const headless::GameRun first = play("", 4000, WON_STAGE);
    ASSERT_EQ(first.exitCode, 0);
    const int shown = frameOf(first, "event", "result 0");
    ASSERT_GT(shown, 0);

    fs::remove_all(dir);
    fs::create_directories(dir);
    headless::storeBetweenRuns(dir, {{"playerGuideNum", PAST_TUTORIAL}, {"iCurrentStage", 4}, {"money", 100}});
    const headless::GameRun run = play(std::to_string(shown + 25) + " tapwidget Button\n", shown + 80, WON_STAGE);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(frameOf(run, "event", "result 0"), shown);
    const std::vector<std::string> scenes = run.details("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "CMainScene");
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "CMainScene"), 1);   // once, after the result

    EXPECT_EQ(run.value("iCurrentStage"), 5);   // the stage won was the frontier
    EXPECT_GT(run.value("money"), 100 + 14);    // at least the win's 15 coins were paid
    EXPECT_GT(run.value("heroExp0"), 0);
    EXPECT_EQ(run.value("AchievePR0"), 1);   // one stage played
}

TEST_F(RunEndScript, AReviveForThreeDiamondsRunsOnAndEndsAgain) {
    headless::storeBetweenRuns(dir, {{"playerGuideNum", PAST_TUTORIAL}, {"gold", 3}});
    const headless::GameRun first = play("", 3000, LOST_STAGE);
    ASSERT_EQ(first.exitCode, 0);
    const int lost = frameOf(first, "event", "result 1");
    ASSERT_GT(lost, 0) << "the hero should fall on its own";

    fs::remove_all(dir);
    fs::create_directories(dir);
    headless::storeBetweenRuns(dir, {{"playerGuideNum", PAST_TUTORIAL}, {"gold", 3}});
    const headless::GameRun run = play(std::to_string(lost + 25) + " tapwidget yes\n", lost + 3000, LOST_STAGE);
    ASSERT_EQ(run.exitCode, 0);
    const int revived = frameOf(run, "event", "revive");
    ASSERT_GT(revived, lost);
    EXPECT_GT(frameOf(run, "event", "action 7"), 0);
    // After the revive the run goes on (this one untouched until the hero falls again) and ends again.
    std::vector<headless::TraceLine> results;
    for (const headless::TraceLine& t : run.lines()) {
        if (t.kind == "event" && t.detail.rfind("result", 0) == 0) results.push_back(t);
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].detail, "result 1");
    EXPECT_GT(results[1].frame, revived);
    EXPECT_EQ(run.value("gold"), 0);
}

}   // namespace
