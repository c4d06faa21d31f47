// The window host as the player starts it: --screenshot writes the asked-for
// frame as a PNG and exits, also across a trip to the background; --stats
// prints the run's draw calls, frame times and fill at exit, the headless
// host the same draw figures.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"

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
    testsupport::TempDir tmp{"bl_desktop_host"};
    const fs::path dir = tmp.path();
};

TEST_F(DesktopHostTest, ScreenshotWritesTheFrameAsAPngAndExits) {
    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(run("--screenshot '" + shot.string() + "' --at-frame 3"), 0);
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 960);
    EXPECT_EQ(image->h, 540);
    SDL_FreeSurface(image);
}

TEST_F(DesktopHostTest, FrameInTheBackgroundIsTakenWhenDrawingResumes) {
    const fs::path script = dir / "trip.txt", shot = dir / "shot.png";
    std::ofstream(script) << "2 background\n6 foreground\n";
    EXPECT_EQ(run("--script '" + script.string() + "' --screenshot '" + shot.string() + "' --at-frame 3"), 0);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(DesktopHostTest, BadScreenshotRequestsFailWithoutAFile) {
    const fs::path shot = dir / "shot.png";
    EXPECT_EQ(run("--at-frame 3"), 2) << "--at-frame alone";
    EXPECT_EQ(run("--screenshot '" + shot.string() + "' --at-frame 0"), 2);
    EXPECT_EQ(run("--screenshot '" + shot.string() + "' --at-frame 10 --frames 4"), 1) << "the run ends first";
    EXPECT_EQ(run("--screenshot '" + (dir / "no/such/dir/shot.png").string() + "' --at-frame 1"), 1);
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(DesktopHostTest, StatsPrintOneLineAtExitWithTimesOnlyInAWindow) {
    const std::string number = "[0-9]+", time = "[0-9]+\\.[0-9]+";
    const std::regex window("stats frames=30 draws_median=" + number + " draws_max=" + number + " frame_ms_median=" +
                            time + " frame_ms_p99=" + time + " first_frame_ms=" + time + " fill_layers=" + time + "\n");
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
    const std::regex figures(".*stats frames=400 (draws_median=[0-9]+ draws_max=[0-9]+).* (fill_layers=[0-9.]+)\n");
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

}   // namespace
