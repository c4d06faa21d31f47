// With the last stage won the stage map, which opens by itself after a won
// stage, has no stage left to play: the autoplayer closes it and goes on to
// the endless run from the city instead of waiting at the map for ever.
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

TEST(AutoplayLastStage, TheBotLeavesTheEmptyMapForTheEndlessRun) {
    testsupport::TempDir dir("autoplay_last_stage");
    constexpr int LAST_STAGE = 49;
    headless::storeBetweenRuns(dir.dir(), {{"playerGuideNum", 101},
                                           {"playAnimation", 1},
                                           {"heroActive0", 1},
                                           {"heroLevel0", 3},
                                           {"iCurrentStage", LAST_STAGE},
                                           {"winGameLevelID", LAST_STAGE},
                                           {"tili", 100}});
    const headless::GameRun run = headless::run(dir.dir(), "2026-12-24T10:00:00", "", 20000,
                                                "--autoplay --seed 1 --start-stage " + std::to_string(LAST_STAGE));
    ASSERT_EQ(run.exitCode, 0);
    const int won = run.frameOf("event", "result 0");
    ASSERT_GT(won, 0) << "the last stage should be won";
    EXPECT_EQ(run.value("iCurrentStage"), LAST_STAGE) << "the frontier stays on a stage that exists";
    EXPECT_EQ(run.value("winGameLevelID"), LAST_STAGE + 1);
    int mapClosed = -1, endless = -1;
    for (const std::string& line : run.trace) {
        const int frame = std::stoi(line);
        if (frame <= won) continue;
        if (mapClosed < 0 && line.find(" popup CSelectStageLayer close") != std::string::npos) mapClosed = frame;
        if (mapClosed > 0 && endless < 0 && line.find(" scene GameBattleLayer") != std::string::npos) endless = frame;
    }
    EXPECT_GT(mapClosed, won);
    EXPECT_GT(endless, mapClosed) << "no endless run after the map";
}
