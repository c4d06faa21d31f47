// Runs the built brisklander binary headless, the way CI and scripts use it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/store/SaveFileMove.h"
#include "engine/store/SaveFolderLock.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct HostRun {
    // Stays -1 when a signal ended the process, so a crash never passes for one of the codes the
    // tests expect.
    int exitCode = -1;
    std::string out, err;
};

// A file that is missing or still empty gives an empty string rather than an error. The SIGTERM
// test relies on this, since it polls the output file before the game may have created it.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares whole lines, so "zz_test_money=1200" does not count as "zz_test_money=120".
bool hasLine(const std::string& text, const std::string& line) {
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);)
        if (l == line) return true;
    return false;
}

class HeadlessHostTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp{"bl-host"};
    // Initialised from tmp, so it has to be declared after it.
    const std::string dir = tmp.str();

    // Blocks until the game ends. The command goes through the shell and args is pasted in as it
    // is, so callers put their own single quotes around paths. The data folder is kept between
    // runs of one test, while out and err are overwritten by each run.
    HostRun run(const std::string& args) {
        const std::string cmd = std::string("'") + BL_GAME_BINARY + "' --headless --data-dir '" + dir + "/data' " +
                                args + " >'" + dir + "/out' 2>'" + dir + "/err'";
        HostRun r;
        const int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir + "/out");
        r.err = slurp(dir + "/err");
        return r;
    }
    // Every call writes the same script.txt, so a second script replaces the first even if its
    // path is still held in a variable. The temporary stream closes at the end of its statement,
    // which puts the text on disk before the game is started.
    std::string script(const std::string& text) {
        const std::string path = dir + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }
    // Writes the save from the test process, before the game is launched. The store is a
    // singleton, so it is reset first to drop what an earlier test opened, and again after the
    // commit so that this process does not go on using the file.
    void seedStore(const char* fileName = eng::SAVE_NAME) {
        fs::create_directories(dir + "/data");
        eng::SettingsStore::resetForTesting();
        eng::SettingsStore* s = eng::SettingsStore::getInstance();
        s->open(dir + "/data/" + fileName);
        s->setInt("zz_test_money", 120);
        s->setBool("zz_test_sound", false);
        s->commit();
        eng::SettingsStore::resetForTesting();
    }
};

TEST_F(HeadlessHostTest, TracesTheFirstSceneAndDumpsTheStore) {
    seedStore();
    HostRun r = run("--frames 5 --seed 7 --trace --dump-store --clock 2024-03-01T08:30:00");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first scene starts in frame 1.
    EXPECT_EQ(r.out.rfind("1 scene ", 0), 0u) << r.out;
    EXPECT_TRUE(hasLine(r.out, "zz_test_money=120")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "zz_test_sound=false")) << r.out;
    EXPECT_TRUE(fs::exists(dir + "/data/progress.sqlite"));
}

TEST_F(HeadlessHostTest, ASaveUnderItsOldNameIsPlayedOnUnderTheNewOne) {
    seedStore(eng::OLD_SAVE_NAME);
    HostRun r = run("--frames 5 --dump-store");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "zz_test_money=120")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "zz_test_sound=false")) << r.out;
    EXPECT_TRUE(fs::exists(dir + "/data/progress.sqlite"));
    EXPECT_FALSE(fs::exists(dir + std::string("/data/") + eng::OLD_SAVE_NAME));
}

TEST_F(HeadlessHostTest, SameSeedSameScriptSameTrace) {
    const std::string path = script("10 tap 480 270\n20 swipe 300 200 600 200\n40 background\n45 foreground\n");
    const std::string args = "--frames 120 --seed 11 --trace --dump-store --script '" + path + "'";
    HostRun first = run(args);
    // The first run leaves a save behind; without removing it the second would not start from the
    // same state. The script lies outside the data folder and survives.
    fs::remove_all(dir + "/data");
    HostRun second = run(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(HeadlessHostTest, WithoutTraceOrDumpItPrintsNothing) {
    HostRun r = run("--frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(HeadlessHostTest, RunsEveryScriptLineKind) {
    const std::string path = script(
        "# every kind of line\n"
        "2 down 100 100\n"
        "3 move 120 100\n"
        "4 up 140 100\n"
        "5 tap 480 270\n"
        "\n"
        "6 swipe 100 200 400 200\n"
        "12 background\n"
        "20 foreground\n"
        "22 hostmusic 0\n");
    HostRun r = run("--frames 30 --script '" + path + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(HeadlessHostTest, TapWidgetWithoutSuchNodeFailsWithCode3) {
    HostRun r = run("--frames 10 --script '" + script("3 tapwidget no_such_button\n") + "'");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("no_such_button"), std::string::npos) << r.err;
}

TEST_F(HeadlessHostTest, BadInputIsAUsageError) {
    const std::string bad = script("2 down 100\n");
    // The values fail in different ways: not a number, no value at all, month 13, a folder given
    // as the script, a negative year, and numbers too large for 64 bits, whose unsigned maximum is
    // 18446744073709551615.
    const std::string cases[] = {"--frames many",
                                 "--frames",
                                 "--clock 2024-13-01T00:00:00",
                                 "--no-such-flag",
                                 "--script /no/such/script.txt",
                                 "--script '" + dir + "'",
                                 "--clock -001-01-01T00:00:00",
                                 "--frames 99999999999999999999",
                                 "--seed 99999999999999999999",
                                 "--seed=-99999999999999999999"};
    for (const std::string& args : cases) {
        HostRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    // Has to run before script() is called again below, which overwrites this file. The error
    // names the file and the line, hence "script.txt:1".
    HostRun r = run("--script '" + bad + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("script.txt:1"), std::string::npos) << r.err;
    // NUL bytes before the frame number are not frame 1.
    r = run("--frames 5 --script '" +
            script(std::string("\0\0"
                               "5 tap 10 10\n",
                               14)) +
            "'");
    // The script was 14 bytes long: two NULs and the 12 characters of the tap line. The length is
    // passed because a plain C string would end at the first NUL, and the literal is split because
    // "\05" would be read as one octal escape.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("script.txt:1"), std::string::npos) << r.err;
}

// No start menu, no way into the game: it stops with the fault instead of an empty screen.
TEST_F(HeadlessHostTest, ABrokenStartMenuOrNoAssetTreeStopsTheGameWithCode1) {
    fs::create_directories(dir + "/broken/UI");
    std::ofstream(dir + "/broken/UI/ui_start.json") << "{\"root\": [1, 2,\n  \"x\"\n";
    fs::create_directories(dir + "/empty");
    const struct {
        std::string assets, message;
    } cases[] = {
        {dir + "/broken", "the start menu cannot be shown: UI/ui_start.json:3:1: not valid JSON"},
        {dir + "/empty", "the start menu cannot be shown: layout 'UI/ui_start.json': file not found; layout ignored"},
        {dir + "/no-such-folder", dir + "/no-such-folder: no asset tree there"},
    };
    for (const auto& c : cases) {
        HostRun r = run("--frames 400 --assets '" + c.assets + "'");
        EXPECT_EQ(r.exitCode, 1) << c.assets;
        EXPECT_NE(r.err.find("brisklander: " + c.message), std::string::npos) << r.err;
    }
}

// A second game on a save another one is playing says so and stops: it would
// write its stale values over the first one's.
TEST_F(HeadlessHostTest, ASecondGameOnTheSameSaveStopsWithCode1) {
    seedStore();
    std::string problem;
    // The test process itself plays the part of the first game; run() starts the binary as a
    // separate process, which then finds the folder taken.
    ASSERT_EQ(eng::SaveFolderLock::acquire(dir + "/data/", problem), eng::SaveFolderLock::Result::HELD) << problem;
    HostRun second = run("--frames 10 --dump-store");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("brisklander: the game is already running on the save in " + dir + "/data/"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.out, "");   // it never opened the save
    // Released before the next launch, which shows that the refusal came from the lock and that
    // the save is still intact.
    eng::SaveFolderLock::release();
    HostRun alone = run("--frames 10 --dump-store");
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_TRUE(hasLine(alone.out, "zz_test_money=120")) << alone.out;
}

TEST_F(HeadlessHostTest, SigtermEndsTheRunCleanlyAndFlushes) {
    seedStore();
    const std::string outPath = dir + "/out";
    // run() waits for the game to finish, so the child is started by hand here to have a pid to
    // signal.
    pid_t pid = fork();
    if (pid == 0) {
        // The redirected descriptor stays open across execl, so the game's output lands in the
        // file.
        freopen(outPath.c_str(), "w", stdout);
        const std::string data = dir + "/data";
        execl(BL_GAME_BINARY, BL_GAME_BINARY, "--headless", "--data-dir", data.c_str(), "--dump-store", "--trace",
              nullptr);
        // Reached only if execl fails. _exit skips the destructors and exit handlers copied from
        // the test process, and 127 then fails the exit code check below.
        _exit(127);
    }
    // The first trace line means the run is in its frame loop; a loaded machine may take a while to get there.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (slurp(outPath).find(" scene ") == std::string::npos && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Sent even when the wait above timed out, so that waitpid has an end to wait for.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // A process killed by SIGTERM's default action would not count as exited; this holds only if
    // the game handles the signal and returns by itself.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(hasLine(slurp(outPath), "zz_test_money=120"));
}

TEST_F(HeadlessHostTest, InspectPrintsALayoutsWidgetsAndAnimationsThenStops) {
    HostRun r = run("--inspect UI/ui_start.json --frames 100000");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* line :
         {"  Button \"start\"", "  Button \"set\"", "  Button \"wire\"", "  menu_open", "  Animation0"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

    // A layout that cannot be found is a failure with code 1, a missing argument a usage error
    // with code 2.
    EXPECT_EQ(run("--inspect UI/no_such_layout.json").exitCode, 1);
    EXPECT_EQ(run("--inspect").exitCode, 2);
}

}   // namespace
