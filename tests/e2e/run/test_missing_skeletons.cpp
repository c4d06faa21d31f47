// A skeleton file that is missing never holds the game up: the animation the
// flow waits for ends as it starts, and the run reaches its result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/support/HeadlessGame.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(MissingSkeletons, ALostRunWithoutTheHerosSkeletonStillShowsItsResult) {
    testsupport::TempDir tmp{"missing-skeletons"};
    const fs::path assets = tmp.dir() / "assets";
    fs::copy(BL_ASSET_DIR, assets, fs::copy_options::recursive);
    fs::remove(assets / "MapElement/jiansheng/skeleton.json");   // hero 0's
    const headless::GameRun run = headless::run(tmp.dir() / "data", "2026-12-06T10:30:00", "", 1200,
                                                "--seed 1 --start-stage 0 --assets '" + assets.string() + "'");
    ASSERT_EQ(run.exitCode, 0);
    const int lost = run.frameOf("event", "end lost");
    ASSERT_GT(lost, 0);
    EXPECT_EQ(run.frameOf("popup", "GameOverLayer open"), lost);   // the hero's "Die" ends as it starts
    EXPECT_TRUE(run.traced("log", "MapElement/jiansheng/skeleton.json is missing or broken: animation \"Die\" ends "
                                  "as it starts"));
}

}  // namespace
