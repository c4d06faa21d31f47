// Pinned traces: a few whole sessions whose every trace line is committed under
// tests/golden and compared line by line, so a change anywhere in what they
// play through shows up as the first line that differs. When the change is
// intended, scripts/repin-traces writes them again (BL_REPIN_TRACES=1 here).
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* CLOCK = "2026-12-24T10:00:00";

struct Session {
    const char* name;     // tests/golden/NAME.trace
    const char* script;   // inline lines, or "@FILE" for a committed recording under tests/golden
    int frames;
    const char* flags;
    std::map<std::string, int> store;   // written to the save before the launch
};

void PrintTo(const Session& s, std::ostream* out) {
    *out << s.name;
}

const std::vector<Session>& sessions() {
    static const std::vector<Session> all = {
        // Logo, start menu, loading, the first hub: the day's login reward taken and the first tutorial step shown.
        {"start-chain", "160 tapwidget start\n260 tapwidget button\n", 500, "--seed 1", {}},
        // The tutorial up to the first run's result screen, as the autoplayer recorded it.
        {"tutorial-first-run", "@tutorial-first-run.input", 3300, "--seed 1", {}},
        // A stage lost on its own, revived on the loss screen for 3 diamonds, run on to its next end.
        {"bought-revive",
         "820 tapwidget yes\n",
         3000,
         "--seed 1 --start-stage 0",
         {{"playerGuideNum", 101}, {"gold", 3}}},
    };
    return all;
}

std::string golden(const std::string& name) {
    return std::string(BL_SOURCE_DIR) + "/tests/golden/" + name;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string scriptOf(const Session& s) {
    if (s.script[0] != '@') return s.script;
    std::ifstream in(golden(s.script + 1));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenTraces : public ::testing::TestWithParam<Session> {};

}   // namespace

TEST_P(GoldenTraces, TheSessionTracesExactlyItsPinnedLines) {
    const Session& s = GetParam();
    testsupport::TempDir dir("golden");
    if (!s.store.empty()) headless::storeBetweenRuns(dir.dir(), s.store);
    const headless::GameRun run = headless::run(dir.dir(), CLOCK, scriptOf(s), s.frames, s.flags);
    ASSERT_EQ(run.exitCode, 0);

    const std::string file = golden(std::string(s.name) + ".trace");
    if (std::getenv("BL_REPIN_TRACES")) {
        std::ofstream out(file);
        for (const std::string& line : run.trace) out << line << '\n';
        GTEST_SKIP() << "re-pinned " << file;
    }
    const std::vector<std::string> pinned = readLines(file);
    ASSERT_FALSE(pinned.empty()) << file << " is missing: scripts/repin-traces writes it";
    for (std::size_t i = 0; i < pinned.size() && i < run.trace.size(); ++i)
        ASSERT_EQ(run.trace[i], pinned[i]) << s.name << ".trace line " << i + 1 << " differs";
    EXPECT_EQ(run.trace.size(), pinned.size()) << s.name << ": the session traced a different number of lines";
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenTraces, ::testing::ValuesIn(sessions()),
                         [](const ::testing::TestParamInfo<Session>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });
