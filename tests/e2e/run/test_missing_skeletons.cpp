// A skeleton file that is missing never holds the game up: the animation the
// flow waits for ends as it starts, and the run reaches its result.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class MissingSkeletons : public ::testing::Test {
protected:
    // The built asset tree less one file (or with it broken).
    fs::path assetsWithout(const char* file, bool broken) {
        const fs::path assets = tmp.dir() / "assets";
        fs::copy(BL_ASSET_DIR, assets, fs::copy_options::recursive);
        fs::remove(assets / file);
        if (broken) std::ofstream(assets / file) << "{broken";
        return assets;
    }
    headless::GameRun play(const fs::path& assets, const std::string& stage, int frames) {
        return headless::run(tmp.dir() / "data", "2026-12-06T10:30:00", "", frames,
                             "--seed 1 --start-stage " + stage + " --assets '" + assets.string() + "'");
    }
    testsupport::TempDir tmp{"missing-skeletons"};
};

// Without its skeleton file, or without the table row that names it, the hero
// still dies at once and the log names what is missing.
TEST_F(MissingSkeletons, ALostRunWithoutTheHerosSkeletonStillShowsItsResult) {
    const struct {
        const char* removed;
        const char* missing;
    } cases[] = {
        {"MapElement/jiansheng/skeleton.json", "MapElement/jiansheng/skeleton.json"},
        {"Info/HeroInfo.csv", "hero 0's skeleton (its row of Info/HeroInfo.csv)"},
    };
    for (const auto& c : cases) {
        const headless::GameRun run = play(assetsWithout(c.removed, false), "0", 1200);
        ASSERT_EQ(run.exitCode, 0) << c.removed;
        const int lost = run.frameOf("event", "end lost");
        ASSERT_GT(lost, 0) << c.removed;
        EXPECT_EQ(run.frameOf("popup", "GameOverLayer open"), lost) << c.removed;   // "Die" ends as it starts
        EXPECT_TRUE(
            run.traced("log", std::string(c.missing) + " is missing or broken: animation \"Die\" ends as it starts"))
            << c.removed;
        fs::remove_all(tmp.dir() / "assets");
        fs::remove_all(tmp.dir() / "data");
    }
}

// Played without a touch, stage 4 is won; the broken chest opens as its first animation ends.
TEST_F(MissingSkeletons, AWonRunWithABrokenChestStillShowsItsResult) {
    const headless::GameRun run = play(assetsWithout("MapElement/winbaoxiang/skeleton.json", true), "4", 3000);
    ASSERT_EQ(run.exitCode, 0);
    const int won = run.frameOf("event", "end won");
    ASSERT_GT(won, 0);
    const int shown = run.frameOf("popup", "GameOverLayer open");
    EXPECT_GT(shown, won);
    EXPECT_LT(shown, won + 200);
}

}   // namespace
