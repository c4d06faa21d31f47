// The window host as the player starts it: --screenshot writes the asked-for
// frame as a PNG and exits, also across a trip to the background; --stats
// prints the run's draw calls, frame times, fill and render scale at exit, the
// headless host the same draw figures; the render scale comes from the flag,
// else the stored setting.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/store/SaveFileMove.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
protected:
    int run(const std::string& arguments) {
        const std::string command =
            std::string("'") + BL_GAME_BINARY + "' --data-dir '" + dir.string() + "' " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // What the run printed on standard output.
    std::string output(const std::string& arguments) {
        const std::string command =
            std::string("'") + BL_GAME_BINARY + "' --data-dir '" + dir.string() + "' " + arguments + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        return out;
    }
    // The PNG's width and height, or {0, 0} when it cannot be read.
    static std::pair<int, int> pngSize(const fs::path& file) {
        SDL_Surface* image = IMG_Load(file.string().c_str());
        if (!image) return {0, 0};
        const std::pair<int, int> size{image->w, image->h};
        SDL_FreeSurface(image);
        return size;
    }
    testsupport::TempDir tmp{"bl_desktop_host"};
    const fs::path dir = tmp.path();
};

TEST_F(DesktopHostTest, ScreenshotWritesTheFrameAsAPngAndExits) {
    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(run("--screenshot '" + shot.string() + "' --at-frame 3"), 0);
    EXPECT_EQ(pngSize(shot), std::make_pair(960, 540));
}

TEST_F(DesktopHostTest, FrameInTheBackgroundIsTakenWhenDrawingResumes) {
    const fs::path script = dir / "trip.txt", shot = dir / "shot.png";
    // Frame 3 falls between background at 2 and foreground at 6, so the shot has to wait for
    // drawing to resume. The temporary stream closes at the end of this statement, so the script
    // is complete before the game reads it.
    std::ofstream(script) << "2 background\n6 foreground\n";
    EXPECT_EQ(run("--script '" + script.string() + "' --screenshot '" + shot.string() + "' --at-frame 3"), 0);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(DesktopHostTest, BadScreenshotRequestsFailWithoutAFile) {
    const fs::path shot = dir / "shot.png";
    // Exit code 2 marks a request refused for its arguments; 1 marks a run that could not deliver
    // the picture, as when 4 frames never reach frame 10.
    EXPECT_EQ(run("--at-frame 3"), 2) << "--at-frame alone";
    EXPECT_EQ(run("--screenshot '" + shot.string() + "' --at-frame 0"), 2);
    EXPECT_EQ(run("--screenshot '" + shot.string() + "' --at-frame 10 --frames 4"), 1) << "the run ends first";
    EXPECT_EQ(run("--screenshot '" + (dir / "no/such/dir/shot.png").string() + "' --at-frame 1"), 1);
    // One check covers the runs above that name this path.
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(DesktopHostTest, StatsPrintOneLineAtExitWithTimesOnlyInAWindow) {
    const std::string number = "[0-9]+", time = "[0-9]+\\.[0-9]+";
    const std::regex window("stats frames=30 draws_median=" + number + " draws_max=" + number +
                            " frame_ms_median=" + time + " frame_ms_p99=" + time + " first_frame_ms=" + time +
                            " fill_layers=" + time + " render_scale=" + time + "\n");
    const std::regex headless("stats frames=30 draws_median=" + number + " draws_max=" + number +
                              " fill_layers=" + time + "\n");
    const std::string shown = output("--frames 30 --stats");
    EXPECT_TRUE(std::regex_match(shown, window)) << shown;
    const std::string counted = output("--headless --frames 30 --stats");
    EXPECT_TRUE(std::regex_match(counted, headless)) << counted;
    EXPECT_EQ(output("--headless --frames 30"), "");
}

// The same session from the same empty save, through the start chain to the
// hub under the tutorial's clipped overlay: the headless host draws nothing,
// yet counts the window's draw calls and fill (it learns which pictures are
// opaque as the window does, and counts each clip's stencil clearing).
TEST_F(DesktopHostTest, HeadlessStatsCountWhatTheWindowDraws) {
    // An empty script keeps the window playing when another window takes the focus.
    testsupport::TempDir scripts{"bl_desktop_host_script"};
    const fs::path script = fs::path(scripts.path()) / "none.txt";
    std::ofstream(script) << "";
    const std::string session =
        "--clock 2026-12-24T10:00:00 --seed 1 --autoplay --frames 400 --stats --script '" + script.string() + "'";
    const std::regex figures(
        ".*stats frames=400 (draws_median=[0-9]+ draws_max=[0-9]+).* (fill_layers=[0-9.]+)( render_scale=1.00)?\n");
    std::smatch counted, shown;
    const std::string headless = output("--headless " + session);
    ASSERT_TRUE(std::regex_match(headless, counted, figures)) << headless;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string window = output(session);
    ASSERT_TRUE(std::regex_match(window, shown, figures)) << window;
    EXPECT_EQ(counted[1], shown[1]);
    EXPECT_EQ(counted[2], shown[2]);
}

TEST_F(DesktopHostTest, BadWindowSizesAndRenderScalesAreUsageErrors) {
    for (const char* args :
         {"--render-scale 0.4", "--render-scale 1.01", "--render-scale half", "--render-scale nan", "--render-scale",
          "--render-scale=", "--render-scale 0.7x", "--headless --render-scale 2", "--window-size 1920",
          "--window-size 0x540", "--window-size 1920x1080x3", "--window-size 99999x100", "--window-size"}) {
        EXPECT_EQ(run(std::string(args) + " --frames 1"), 2) << args;
    }
    EXPECT_EQ(run("--headless --render-scale 0.5 --frames 1"), 0) << "taken, and nothing to scale";
}

// In a 1920 x 1080 window: the stored setting, the flag over it for one launch
// (the setting stays), and a window of the design's size never drawn smaller.
TEST_F(DesktopHostTest, RenderScaleComesFromTheFlagElseTheSettingAndEndsTheStatsLine) {
    eng::SettingsStore::resetForTesting();
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    ASSERT_TRUE(store->open((dir / eng::SAVE_NAME).string()));
    store->setInt("renderScale", 70);
    store->commit();
    eng::SettingsStore::resetForTesting();
    const std::regex scaleAtEnd(".* render_scale=([0-9.]+)\n");
    auto scale = [&](const std::string& arguments) {
        const std::string line = output("--frames 30 --stats " + arguments);
        std::smatch m;
        return std::regex_match(line, m, scaleAtEnd) ? m[1].str() : line;
    };
    EXPECT_EQ(scale("--window-size 1920x1080"), "0.70");
    EXPECT_EQ(scale("--window-size 1920x1080 --render-scale 0.6"), "0.60");
    EXPECT_EQ(scale("--window-size 1920x1080"), "0.70");
    EXPECT_EQ(scale("--render-scale 0.5"), "1.00");

    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(run("--window-size 1920x1080 --screenshot '" + shot.string() + "' --at-frame 3"), 0);
    EXPECT_EQ(pngSize(shot), std::make_pair(1920, 1080)) << "the window's size, not the scene's";
}

}   // namespace
