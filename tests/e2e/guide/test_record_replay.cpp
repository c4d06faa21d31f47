// --record writes every input event of a session as the script line that plays
// it again: taps found by widget name as the taps they became, swipes as their
// single steps, keys, going to the background and back, the host's music
// switch. Played back with --script, the recording gives the same trace.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* CLOCK = "2026-12-24T10:00:00";
constexpr int FRAMES = 400;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}   // namespace

TEST(RecordReplay, EveryInputIsWrittenAsTheLineThatReplaysItToTheSameTrace) {
    testsupport::TempDir dir("record_replay");
    // A run of stage 5 straight after loading: a key, a swipe and the attack button, then the app away and back.
    const std::string script =
        "60 key UP down\n"
        "61 key UP up\n"
        "120 swipe 480 250 480 190\n"
        "150 tap 876 84\n"
        "200 background\n"
        "230 foreground\n"
        "240 hostmusic 0\n"
        "250 tapwidget pause\n";
    const std::string recording = dir.file("input.txt");
    const headless::GameRun played = headless::run(dir.dir() / "first", CLOCK, script, FRAMES,
                                                   "--seed 3 --start-stage 5 --record '" + recording + "'");
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_TRUE(played.traced("event", "lane 0"));   // the key moved the hero up

    EXPECT_EQ(readFile(recording),
              "60 key UP down\n"
              "61 key UP up\n"
              "120 down 480 250\n"
              "121 move 480 230\n"
              "122 move 480 210\n"
              "123 move 480 190\n"
              "123 up 480 190\n"
              "150 down 876 84\n"
              "150 up 876 84\n"
              "200 background\n"
              "230 foreground\n"
              "240 hostmusic 0\n"
              "250 down 918 504\n"
              "250 up 918 504\n");

    const headless::GameRun replayed =
        headless::run(dir.dir() / "second", CLOCK, readFile(recording), FRAMES, "--seed 3 --start-stage 5");
    ASSERT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.trace, played.trace);
    EXPECT_EQ(replayed.store, played.store);
}

TEST(RecordReplay, ABadKeyLineIsRefusedWithItsLine) {
    testsupport::TempDir dir("record_bad_key");
    for (const char* line : {"10 key F13 down\n", "10 key UP sideways\n", "10 key\n"}) {
        const headless::GameRun run = headless::run(dir.dir(), CLOCK, line, 20);
        EXPECT_EQ(run.exitCode, 2) << line;
    }
}

TEST(RecordReplay, ARecordingThatCannotBeWrittenStopsTheLaunch) {
    testsupport::TempDir dir("record_unwritable");
    const headless::GameRun run =
        headless::run(dir.dir(), CLOCK, "", 20, "--record '" + dir.file("no/such/folder/input.txt") + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.trace.empty());
}
