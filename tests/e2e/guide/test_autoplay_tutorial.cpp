// The whole tutorial played by the autoplayer from an empty save, headless:
// every step from the first hub to the final message, each touch made while a
// highlighted step is up landing inside that step's rectangle, the guided
// runs and the blessing coming out as the tutorial fixes them, then the early
// stages won in a row. The same seed gives the same session, and its recording
// replays to the same trace without the autoplayer.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* CLOCK = "2026-12-24T10:00:00";
constexpr int TUTORIAL_FRAMES = 12000;   // step 101 comes at about frame 11 290
constexpr int STAGES_FRAMES = 45000;     // and the tenth stage is won by about frame 35 100
constexpr const char* NEXT_DAY = "2026-12-25T12:00:00";
constexpr int ENDLESS_FRAMES = 30000;   // the endless run ends at about frame 24 400
constexpr int FINAL_STEP = 100, BOSS_FIGHT_STEP = 34;

struct Rect {
    int x, y, w, h;
    // A corner of the rectangle, `inset` points in: 0 lower left, 1 lower right, 2 upper left, 3 upper right.
    std::pair<float, float> corner(int which, float inset) const {
        return {which % 2 ? float(x + w) - inset : float(x) + inset,
                which / 2 ? float(y + h) - inset : float(y) + inset};
    }
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// The guide table's rows by step.
std::map<int, Rect> guideRows() {
    std::ifstream in(std::string(BL_SOURCE_DIR) + "/assets/Info/PlayerGuideInfo.csv");
    std::map<int, Rect> rows;
    std::string line;
    std::getline(in, line);   // header
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string step, x, y, w, h;
        if (!std::getline(cells, step, ',') || !std::getline(cells, x, ',') || !std::getline(cells, y, ',') ||
            !std::getline(cells, w, ',') || !std::getline(cells, h, ','))
            continue;
        rows[std::stoi(step)] = {std::stoi(x), std::stoi(y), std::stoi(w), std::stoi(h)};
    }
    return rows;
}

struct Point {
    int frame;
    std::string kind;
    float x, y;
};
// One finger from its down to its up: a touch belongs to the overlay it began under.
struct Touch {
    int began;
    std::vector<Point> points;
};

std::vector<Touch> readRecording(const std::string& file) {
    std::ifstream in(file);
    std::vector<Touch> touches;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Point p{};
        if (!(words >> p.frame >> p.kind >> p.x >> p.y)) continue;
        if (p.kind == "down" || touches.empty()) touches.push_back({p.frame, {}});
        touches.back().points.push_back(p);
    }
    return touches;
}

int frameOfLine(const std::string& line) {
    return std::stoi(line.substr(0, line.find(' ')));
}

struct Shown {
    int step, from, until;   // the overlay is up for touches of frames from+1 to until
};

// Each highlighted overlay the trace shows, from its "guide STEP" line to the
// frame the progress leaves that step.
std::vector<Shown> highlightedOverlays(const headless::GameRun& run, const std::map<int, Rect>& rows) {
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < run.trace.size(); ++i) {
        std::istringstream in(run.trace[i]);
        int frame;
        std::string kind, detail;
        in >> frame >> kind >> detail;
        if (kind != "guide") continue;
        const int step = std::stoi(detail);
        auto row = rows.find(step);
        if (step >= FINAL_STEP || row == rows.end() || row->second.w < 1) continue;
        int until = -1;
        for (std::size_t j = i + 1; j < run.trace.size() && until < 0; ++j) {
            const std::string& later = run.trace[j];
            const auto at = later.find(" store playerGuideNum=");
            if (at != std::string::npos && std::stoi(later.substr(at + 22)) != step) until = frameOfLine(later);
        }
        shown.push_back({step, frame, until});
    }
    return shown;
}

int count(const std::vector<std::string>& lines, const std::string& detail) {
    int n = 0;
    for (const std::string& d : lines) n += d == detail ? 1 : 0;
    return n;
}

headless::GameRun autoplay(const testsupport::TempDir& dir, int seed, int frames, const std::string& extra = "",
                           const char* clock = CLOCK) {
    return headless::run(
        dir.dir() / "data", clock, "", frames,
        "--autoplay --seed " + std::to_string(seed) + " --record '" + dir.file("input.txt") + "' " + extra);
}

}   // namespace

TEST(AutoplayTutorial, ReachesTheEndTouchingOnlyInsideEachHighlightedStepAndWinsTheEarlyStages) {
    testsupport::TempDir dir("autoplay_tutorial");
    const headless::GameRun run = autoplay(dir, 1, STAGES_FRAMES);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.traced("store", "playerGuideNum=101"));

    // Every step of the table was shown, in order, and the final message last;
    // 34 is only a progress value (the boss fight after the guided attack).
    const std::map<int, Rect> rows = guideRows();
    std::vector<int> steps;
    for (const std::string& d : run.details("guide")) {
        const int step = std::stoi(d);
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    }
    std::vector<int> expected;
    for (const auto& [step, rect] : rows)
        if (step != BOSS_FIGHT_STEP) expected.push_back(step);
    expected.push_back(FINAL_STEP);
    EXPECT_EQ(steps, expected);

    // Each highlighted step is answered by a touch inside its rectangle, and no
    // touch while it is up falls outside.
    const std::vector<Touch> touches = readRecording(dir.file("input.txt"));
    for (const Shown& s : highlightedOverlays(run, rows)) {
        ASSERT_GT(s.until, s.from) << "step " << s.step << " never completed";
        const Rect& r = rows.at(s.step);
        int inside = 0;
        for (const Touch& t : touches) {
            if (t.began <= s.from || t.began > s.until) continue;
            for (const Point& p : t.points)
                EXPECT_TRUE(r.contains(p.x, p.y)) << "step " << s.step << ": " << p.kind << " at (" << p.x << ", "
                                                  << p.y << ") in frame " << p.frame << " is outside its rectangle";
            ++inside;
        }
        EXPECT_GT(inside, 0) << "step " << s.step << " completed without a touch in its rectangle";
    }

    // The tutorial's fixed results: the step-6 blessing, the three guided runs won
    // (the third against its boss); and after it, stages won in a row.
    EXPECT_TRUE(run.traced("prompt", "恭喜你获得荣耀冲锋"));
    const int done = run.frameOf("store", "playerGuideNum=101");
    int wonInTutorial = 0;
    for (const std::string& line : run.trace)
        if (line.find(" event end won") != std::string::npos && frameOfLine(line) < done) ++wonInTutorial;
    EXPECT_EQ(wonInTutorial, 3);
    EXPECT_TRUE(run.traced("event", "boss show 2"));
    EXPECT_EQ(count(run.details("event"), "end won"), 10);
    EXPECT_EQ(count(run.details("event"), "end lost"), 0);
}

// Each highlighted rectangle lies inside the control its step waits for: the
// recorded session replayed with every touch of a highlighted step moved to
// one corner of its rectangle plays exactly as before, for all four corners.
// (The left touch blocker reaches up to 8 points into a rectangle, hence the inset.)
TEST(AutoplayTutorial, EveryHighlightedRectangleLiesInsideItsControl) {
    testsupport::TempDir dir("autoplay_corners");
    const headless::GameRun run = autoplay(dir, 1, TUTORIAL_FRAMES);
    ASSERT_TRUE(run.traced("store", "playerGuideNum=101"));
    const std::map<int, Rect> rows = guideRows();
    const std::vector<Shown> overlays = highlightedOverlays(run, rows);
    const std::vector<Touch> touches = readRecording(dir.file("input.txt"));
    constexpr float INSET = 10;
    for (int corner = 0; corner < 4; ++corner) {
        std::string script;
        for (const Touch& t : touches) {
            const Rect* under = nullptr;
            for (const Shown& s : overlays)
                if (t.began > s.from && t.began <= s.until) under = &rows.at(s.step);
            for (const Point& p : t.points) {
                auto [x, y] = under ? under->corner(corner, INSET) : std::pair<float, float>{p.x, p.y};
                char line[96];
                std::snprintf(line, sizeof line, "%d %s %.9g %.9g\n", p.frame, p.kind.c_str(), double(x), double(y));
                script += line;
            }
        }
        testsupport::TempDir replay("autoplay_corner");
        const headless::GameRun moved = headless::run(replay.dir(), CLOCK, script, TUTORIAL_FRAMES, "--seed 1");
        EXPECT_EQ(moved.trace, run.trace) << "corner " << corner;
        if (moved.trace != run.trace) {
            for (std::size_t i = 0; i < moved.trace.size() && i < run.trace.size(); ++i) {
                if (moved.trace[i] == run.trace[i]) continue;
                ADD_FAILURE() << "corner " << corner << ": first difference at " << run.trace[i] << " / "
                              << moved.trace[i];
                break;
            }
        }
    }
}

TEST(AutoplayTutorial, TheSameSeedPlaysTheSameSessionAndItsRecordingReplaysIt) {
    testsupport::TempDir first("autoplay_first"), second("autoplay_second"), replay("autoplay_replay");
    const headless::GameRun a = autoplay(first, 1, TUTORIAL_FRAMES);
    const headless::GameRun b = autoplay(second, 1, TUTORIAL_FRAMES);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.store, b.store);

    std::ifstream recorded(first.file("input.txt"));
    std::stringstream script;
    script << recorded.rdbuf();
    const headless::GameRun replayed =
        headless::run(replay.dir() / "data", CLOCK, script.str(), TUTORIAL_FRAMES, "--seed 1");
    ASSERT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.trace, a.trace);
    EXPECT_EQ(replayed.store, a.store);
}

TEST(AutoplayTutorial, AnySeedFinishesTheTutorialWithTheSameFixedBlessing) {
    for (int seed : {2, 3, 4, 5, 6}) {
        testsupport::TempDir dir("autoplay_seed");
        const headless::GameRun run = autoplay(dir, seed, TUTORIAL_FRAMES);
        EXPECT_TRUE(run.traced("store", "playerGuideNum=101")) << "seed " << seed;
        EXPECT_TRUE(run.traced("prompt", "恭喜你获得荣耀冲锋")) << "seed " << seed;
        EXPECT_EQ(count(run.details("event"), "end lost"), 0) << "seed " << seed;
    }
}

// The stages after the tutorial use up the day's stamina; the next day's launch
// refills it, and the autoplayer upgrades its hero at the altar with the
// experience it earned, which opens the endless building, and plays an endless
// run to its end.
TEST(AutoplayTutorial, TheNextDayTheHeroIsUpgradedAndAnEndlessRunIsPlayedToItsEnd) {
    testsupport::TempDir dir("autoplay_endless");
    const headless::GameRun firstDay = autoplay(dir, 1, STAGES_FRAMES);
    ASSERT_TRUE(firstDay.traced("store", "playerGuideNum=101"));
    const headless::GameRun nextDay = autoplay(dir, 1, ENDLESS_FRAMES, "", NEXT_DAY);
    EXPECT_GT(nextDay.value("heroLevel0"), 2);
    EXPECT_TRUE(nextDay.traced("popup", "BattleReadyLayer open"));
    EXPECT_TRUE(nextDay.traced("event", "result 2"));
    EXPECT_GT(nextDay.frameOf("scene", "CMainScene"), 0);
}
