// The render scale a window draws at: the automatic choice from scripted frame
// times, and the player's setting kept in the store across a restart.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/store/SettingsStore.h"
#include "platform/host/AutoRenderScale.h"
#include "platform/host/RenderScaleSetting.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Seconds of frames of one time, with a few slower frames in each second.
struct Stretch {
    int seconds;
    double frameMs;
    // Zero slow frames by default, so {30, 12} means thirty seconds of steady 12 ms frames.
    int slowFrames = 0;
    double slowMs = 0;
};

// Feeds the stretches one after another to the same chooser, so its counts run on across their
// borders. The slow frames come first in each second: {2, 12, 2, 40} is two seconds that each open
// with two 40 ms frames and go on at 12 ms. Returns the scale after the last frame.
float play(AutoRenderScale& chooser, const std::vector<Stretch>& stretches) {
    for (const Stretch& s : stretches) {
        for (int second = 0; second < s.seconds; ++second) {
            for (int f = 0; f < AutoRenderScale::FRAMES_PER_SECOND; ++f) {
                chooser.addFrame(f < s.slowFrames ? s.slowMs : s.frameMs);
            }
        }
    }
    return chooser.scale();
}

TEST(AutoRenderScale, DecidesFromTheFrameTimesOfWholeSeconds) {
    struct Case {
        const char* what;
        std::vector<Stretch> frames;
        float expected;
        float lowest = AutoRenderScale::LOWEST;
    };
    // The {1, 5} after the slow seconds does not count towards the ten roomy ones: with nine more
    // the scale stays at 0.7, with ten it rises to 0.8. In the case with a busy second, the eight
    // roomy seconds on either side of it are not added together.
    const Case cases[] = {
        {"fast frames keep the full scale", {{30, 12}}, 1.0f},
        {"one hitch a second is not slowness", {{30, 12, 1, 45}}, 1.0f},
        {"one busy second alone lowers nothing", {{5, 12}, {1, 30}, {5, 12}, {1, 30}, {5, 12}}, 1.0f},
        {"two slow seconds lower it as far as the slowness asks", {{2, 30}}, 0.7f},
        {"two hitches a second are slowness", {{2, 12, 2, 40}}, 0.6f},
        {"lowered no further than the lowest", {{30, 200}}, 0.5f},
        {"nor below the window's design-size floor", {{30, 200}}, 0.75f, 0.75f},
        {"lowered, then nine roomy seconds are not enough", {{2, 30}, {1, 5}, {9, 5}}, 0.7f},
        {"lowered, then raised a step after ten roomy seconds", {{2, 30}, {1, 5}, {10, 5}}, 0.8f},
        {"a busy second in the calm starts the count again", {{2, 30}, {1, 5}, {8, 5}, {1, 30}, {8, 5}}, 0.7f},
        {"no room for the next step: it stays", {{2, 30}, {30, 13}}, 0.7f},
    };
    for (const Case& c : cases) {
        // A new chooser for each case, as scale and counts would carry over. The floor is set
        // before the first frame is fed.
        AutoRenderScale chooser;
        chooser.setLowest(c.lowest);
        EXPECT_FLOAT_EQ(play(chooser, c.frames), c.expected) << c.what;
    }
}

// A window whose frames cost what its pixels cost: 43 ms at full scale.
TEST(AutoRenderScale, SettlesWithinTheBudgetAndStaysThere) {
    // The cost grows with the square of the scale: 22.6 ms at 0.7, 17.4 ms at 0.6, 13 ms at 0.5.
    auto frameMs = [](float scale) { return 3.0 + 40.0 * double(scale) * double(scale); };
    AutoRenderScale chooser;
    float scale = chooser.scale();
    std::vector<float> lastSeconds;
    for (int second = 0; second < 60; ++second) {
        // The returned scale sets the cost of the next frame, which closes the loop between choice
        // and load.
        for (int f = 0; f < AutoRenderScale::FRAMES_PER_SECOND; ++f) scale = chooser.addFrame(frameMs(scale));
        // The first 20 seconds are left for settling; the 40 after them must all match the final
        // scale exactly.
        if (second >= 20) lastSeconds.push_back(scale);
    }
    EXPECT_LE(frameMs(scale), AutoRenderScale::BUDGET_MS);
    EXPECT_GE(scale, 0.6f);   // not lower than it needs by more than a step or two
    for (float s : lastSeconds) EXPECT_EQ(s, scale) << "changed after settling";
}

class RenderScaleSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SettingsStore::resetForTesting();
        eng::FileUtils::getInstance().setWritablePath(dir.path());
    }
    // Runs before the member dir is destroyed, so the store is dropped while its directory is
    // still there.
    void TearDown() override { eng::SettingsStore::resetForTesting(); }
    testsupport::TempDir dir{"bl_render_scale"};
};

TEST_F(RenderScaleSettingTest, IsKeptAcrossARestart) {
    EXPECT_EQ(RenderScaleSetting::load(), std::nullopt);   // automatic until chosen
    RenderScaleSetting::save(0.7f);
    // Stands for the restart: with the store in memory gone, the next load has to get the value
    // from the writable directory.
    eng::SettingsStore::resetForTesting();
    ASSERT_TRUE(RenderScaleSetting::load().has_value());
    EXPECT_FLOAT_EQ(*RenderScaleSetting::load(), 0.7f);
    // Kept as a whole percentage, so 0.7 is stored as 70.
    EXPECT_EQ(eng::SettingsStore::getInstance()->entries().at("renderScale"), "70");

    RenderScaleSetting::save(std::nullopt);
    eng::SettingsStore::resetForTesting();
    EXPECT_EQ(RenderScaleSetting::load(), std::nullopt);
}

TEST_F(RenderScaleSettingTest, AStoredValueOutOfRangeIsLoggedAndReadAsAutomatic) {
    // 49 and 101 lie just outside the 50 to 100 that next() steps through; -70 would pass if the
    // sign were lost.
    for (int stored : {49, 101, -70, 250}) {
        eng::SettingsStore::getInstance()->setInt("renderScale", stored);
        eng::SettingsStore::resetForTesting();
        // Starts after the store is reset, so a match comes from the load below.
        testsupport::LogCapture log;
        EXPECT_EQ(RenderScaleSetting::load(), std::nullopt) << stored;
        EXPECT_TRUE(log.contains("renderScale=" + std::to_string(stored))) << stored;
    }
}

TEST_F(RenderScaleSettingTest, StepsFromAutomaticDownInTenthsAndBack) {
    std::optional<float> choice;
    std::vector<int> percents;
    for (int i = 0; i < 8; ++i) {
        choice = RenderScaleSetting::next(choice);
        // Adding 0.5 rounds to the nearest percent, where the cast alone could cut a value just
        // under 70 to 69. Automatic is written as 0.
        percents.push_back(choice ? int(*choice * 100 + 0.5f) : 0);
    }
    EXPECT_EQ(percents, (std::vector<int>{100, 90, 80, 70, 60, 50, 0, 100}));
    // A value between the tenths goes down by a full tenth and is not snapped to one.
    EXPECT_FLOAT_EQ(*RenderScaleSetting::next(0.75f), 0.65f);
}

}   // namespace
