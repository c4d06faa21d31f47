// The tutorial survives the game being closed at any step. The autoplayed
// tutorial is cut 5 frames after each step is stored, and the save relaunched
// with the autoplayer and a later clock must reach the tutorial's end; the
// relaunches run side by side. Saves left by older builds and by the host's
// run flag go on too, and the first-launch kit comes once.
#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* CLOCK = "2026-12-24T10:00:00";
constexpr int TUTORIAL_FRAMES = 12000;   // step 101 comes at about frame 11 290
// The longest relaunch plays the whole tutorial again from step 1 (about 11 300
// frames the next day); every relaunch runs this long, so the bound is kept near it.
constexpr int RELAUNCH_FRAMES = 13000;
constexpr int CUT_AFTER = 5;   // frames after the step's store line
constexpr const char* DONE = "playerGuideNum=101";

// The frame of the first "store playerGuideNum=K" line for every step stored.
std::map<int, int> stepFrames(const headless::GameRun& run) {
    std::map<int, int> frames;
    for (const headless::TraceLine& t : run.lines()) {
        if (t.kind != "store" || t.detail.rfind("playerGuideNum=", 0) != 0) continue;
        const int step = std::stoi(t.detail.substr(15));
        if (step >= 1 && step <= 100 && !frames.count(step)) frames[step] = t.frame;
    }
    return frames;
}

struct Relaunch {
    int step;
    int framesToDone;   // -1: never
    std::string lastStep;
};

// Cuts the tutorial after each step and relaunches; every step on its own save.
std::vector<Relaunch> cutAndRelaunch(const testsupport::TempDir& dir, const std::map<int, int>& steps, int seed,
                                     const char* clock) {
    const unsigned parallel = std::max(2u, std::thread::hardware_concurrency() / 2);
    std::vector<Relaunch> results;
    std::vector<std::future<Relaunch>> running;
    for (const auto& [step, frame] : steps) {
        const int k = step, cutAt = frame + CUT_AFTER;
        running.push_back(std::async(std::launch::async, [&dir, k, cutAt, seed, clock] {
            const std::filesystem::path data = dir.dir() / std::to_string(k);
            headless::run(data, CLOCK, "", cutAt, "--autoplay --seed 1");
            const headless::GameRun relaunched =
                headless::run(data, clock, "", RELAUNCH_FRAMES, "--autoplay --seed " + std::to_string(seed));
            std::string last;
            for (const std::string& d : relaunched.details("store"))
                if (d.rfind("playerGuideNum=", 0) == 0) last = d;
            return Relaunch{k, relaunched.frameOf("store", DONE), last};
        }));
        if (running.size() >= parallel) {
            results.push_back(running.front().get());
            running.erase(running.begin());
        }
    }
    for (auto& r : running) results.push_back(r.get());
    return results;
}

void expectEveryStepFinishes(int seed, const char* laterClock) {
    testsupport::TempDir dir("autoplay_relaunch");
    const headless::GameRun whole =
        headless::run(dir.dir() / "whole", CLOCK, "", TUTORIAL_FRAMES, "--autoplay --seed 1");
    const std::map<int, int> steps = stepFrames(whole);
    ASSERT_TRUE(whole.traced("store", DONE));
    ASSERT_EQ(steps.size(), 48u);   // steps 1-47 and the final message
    int worst = 0;
    for (const Relaunch& r : cutAndRelaunch(dir, steps, seed, laterClock)) {
        EXPECT_GE(r.framesToDone, 0) << "relaunched after step " << r.step << ", the tutorial stays at "
                                     << (r.lastStep.empty() ? "that step" : r.lastStep);
        worst = std::max(worst, r.framesToDone);
    }
    ::testing::Test::RecordProperty("worst_frames_to_done", worst);
    std::printf("relaunches (seed %d, %s): the slowest reached step 101 in %d frames\n", seed, laterClock, worst);
}

}   // namespace

TEST(AutoplayRelaunch, EveryStepCutAndRelaunchedLaterTheSameDayReachesTheEnd) {
    expectEveryStepFinishes(1, "2026-12-24T11:30:00");
}

// Another seed, and the next day: the login reward comes first, the stamina is full.
TEST(AutoplayRelaunch, EveryStepCutAndRelaunchedTheNextDayWithAnotherSeedReachesTheEnd) {
    expectEveryStepFinishes(2, "2026-12-25T12:00:00");
}

// Saves an older build left stranded in the first run: the step 8 of a started
// run whose blessing was lost, once with its stage won without the guidance.
TEST(AutoplayRelaunch, AStrandedFirstRunIsGuidedAgain) {
    const std::map<std::string, int> base = {{"playerGuideNum", 8}, {"playAnimation", 1}, {"heroActive0", 1},
                                             {"heroBattle0", 1},    {"useHeroId", 0},     {"iCount31", 3},
                                             {"iCount36", 2}};
    for (int won : {0, 1}) {
        SCOPED_TRACE(won ? "stage 0 won" : "stage 0 not won");
        testsupport::TempDir dir("stranded_first_run");
        std::map<std::string, int> save = base;
        if (won) save["iCurrentStage"] = 1;
        headless::storeBetweenRuns(dir.dir(), save);
        const headless::GameRun run = headless::run(dir.dir(), CLOCK, "", RELAUNCH_FRAMES, "--autoplay --seed 1");
        EXPECT_TRUE(run.traced("event", "item sprint on"));
        EXPECT_TRUE(run.traced("guide", "9"));
        EXPECT_TRUE(run.traced("store", DONE));
    }
}

// A run the host starts on an empty save, then the tutorial: its stage map step
// points at the stage already won, which opens again for the guided run.
TEST(AutoplayRelaunch, TheTutorialFinishesAfterARunStartedByTheHost) {
    testsupport::TempDir dir("start_stage_first");
    const headless::GameRun hosted = headless::run(dir.dir(), CLOCK, "", 3000, "--autoplay --seed 1 --start-stage 0");
    ASSERT_TRUE(hosted.traced("event", "end won"));
    const headless::GameRun tutorial = headless::run(dir.dir(), CLOCK, "", RELAUNCH_FRAMES, "--autoplay --seed 1");
    EXPECT_TRUE(tutorial.traced("guide", "6"));
    EXPECT_TRUE(tutorial.traced("store", DONE));
}

// The first-launch kit comes with the first hub only, however often the game
// is opened before the tutorial starts; a save that got it before the mark
// existed does not get it again.
TEST(AutoplayRelaunch, TheFirstLaunchKitComesOnce) {
    constexpr int FIRST_HUB = 400;
    constexpr const char* TO_THE_HUB = "160 tapwidget start\n";   // and no further: the tutorial stays at step 0
    testsupport::TempDir dir("kit_once");
    for (int launch = 0; launch < 3; ++launch) {
        const headless::GameRun run = headless::run(dir.dir(), CLOCK, TO_THE_HUB, FIRST_HUB);
        EXPECT_EQ(run.value("iCount36"), 2) << "launch " << launch;
        EXPECT_EQ(run.value("iCount10"), 1) << "launch " << launch;
    }

    testsupport::TempDir older("kit_before_mark");
    headless::storeBetweenRuns(older.dir(), {{"iCount10", 1}, {"iCount15", 1}, {"iCount31", 3}, {"iCount36", 2}});
    EXPECT_EQ(headless::run(older.dir(), CLOCK, TO_THE_HUB, FIRST_HUB).value("iCount36"), 2);
}
