// How long each stage takes a steady player: the autoplayer plays every stage
// from a fresh save with several seeds, and each run must be won in 45-120 s
// (60-150 s against a boss), from the run's first frame to its end. The table
// of times is printed, so a change to the stage or pattern tables shows what it
// did to the pace.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double FRAMES_PER_SECOND = 50;
constexpr int LIMIT_FRAMES = 8000;   // past the longest allowed run
constexpr int CHAPTER_FIRST[] = {0, 17, 35, 50};
constexpr int BOSS_GOAL = 6;

struct Pace {
    int chapter, seed;
};

void PrintTo(const Pace& p, std::ostream* os) {
    *os << "chapter " << p.chapter + 1 << " seed " << p.seed;
}

// The goal type (column 7) of every stage row of the shipped table.
std::vector<int> stageGoals() {
    std::ifstream in(std::string(BL_ASSET_DIR) + "/Info/StageInfo.csv");
    std::string line;
    std::getline(in, line);
    std::vector<int> goals;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string cell;
        for (int k = 0; k <= 7 && std::getline(cells, cell, ','); ++k) {
        }
        goals.push_back(std::atoi(cell.c_str()));
    }
    return goals;
}

class StagePacing : public ::testing::TestWithParam<Pace> {};

TEST_P(StagePacing, EveryStageIsWonInItsTimeRange) {
    const std::vector<int> goals = stageGoals();
    ASSERT_EQ(goals.size(), 50u);
    const Pace p = GetParam();
    for (int stage = CHAPTER_FIRST[p.chapter]; stage < CHAPTER_FIRST[p.chapter + 1]; ++stage) {
        testsupport::TempDir dir("pacing");
        const headless::GameRun run =
            headless::run(dir.dir(), "", "", LIMIT_FRAMES,
                          "--autoplay --seed " + std::to_string(p.seed) + " --start-stage " + std::to_string(stage));
        const int start = run.frameOf("scene", "GameBattleLayer");
        int end = -1;
        std::string result = "not ended";
        for (const headless::TraceLine& t : run.lines()) {
            if (t.kind == "event" && (t.detail == "end won" || t.detail == "end lost")) {
                end = t.frame;
                result = t.detail.substr(4);
                break;
            }
        }
        const bool boss = goals[stage] == BOSS_GOAL;
        const double seconds = (end - start) / FRAMES_PER_SECOND, low = boss ? 60 : 45, high = boss ? 150 : 120;
        std::printf("stage %2d%s seed %d: %5.1f s %s\n", stage, boss ? " (boss)" : "", p.seed, seconds, result.c_str());
        ASSERT_GT(start, 0) << "stage " << stage << " never started";
        EXPECT_EQ(result, "won") << "stage " << stage;
        EXPECT_GE(seconds, low) << "stage " << stage;
        EXPECT_LE(seconds, high) << "stage " << stage;
    }
}

INSTANTIATE_TEST_SUITE_P(AllStages, StagePacing,
                         ::testing::Values(Pace{0, 1}, Pace{1, 1}, Pace{2, 1}, Pace{0, 2}, Pace{1, 2}, Pace{2, 2},
                                           Pace{0, 3}, Pace{1, 3}, Pace{2, 3}),
                         [](const ::testing::TestParamInfo<Pace>& i) {
                             return "Chapter" + std::to_string(i.param.chapter + 1) + "Seed" +
                                    std::to_string(i.param.seed);
                         });

}   // namespace
