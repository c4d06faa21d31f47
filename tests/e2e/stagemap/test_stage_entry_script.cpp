// From the hub into a run, headless, as a player's finger would go: the stage
// building opens the map on the frontier's chapter, the current stage opens
// battle preparation, the sprint item is chosen (and the shield chosen and
// taken back), the departure starts the run, and the run arms exactly the sprint. The taps land on the layouts'
// controls (ui_zhujiemian, ui_guanka, ui_chuzheng) and the stage table's map position of stage 17.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;

class StageEntryScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("stage_entry_e2e_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        eng::SettingsStore::resetForTesting();
        fs::remove_all(dir_);
    }

    // A player past the tutorial, today's reward claimed, at the first stage of chapter 2.
    void storeProgress() { storeProgress(dir_); }
    static void storeProgress(const fs::path& dir) {
        headless::storeBetweenRuns(dir, {{"playerGuideNum", 101},
                                         {"playAnimation", 1},
                                         {"MRday", 6},
                                         {"MRmonth", 11},
                                         {"MRlogNumber", 1},
                                         {"iCurrentStage", 17},
                                         {"iCount15", 1},
                                         {"iCount19", 2},
                                         {"money", 1000}});
    }

    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    fs::path dir_;
};

TEST_F(StageEntryScript, HubMapPreparationChosenItemDepartureRun) {
    storeProgress();
    const std::string script =
        "160 tapwidget start\n"
        "180 swipe 800 250 300 250\n"   // the hub's map, until the stage building is in view
        "230 tapwidget Button_1\n"
        "260 tap 110 422\n"   // stage 17, the current one
        "290 tap 495 348\n"   // row 1's button: choose the sprint item
        "296 tap 495 260\n"   // row 2's: choose the shield
        "302 tap 495 260\n"   // and take it back
        "310 tap 840 70\n";   // depart
    const headless::GameRun run = headless::run(dir_, "2026-12-06T10:30:00", script, 700);
    ASSERT_EQ(run.exitCode, 0);

    const std::vector<std::string> popups = run.details("popup");
    EXPECT_TRUE(has(popups, "CSelectStageLayer open"));
    EXPECT_TRUE(has(popups, "BattleReadyLayer open"));
    EXPECT_TRUE(has(run.details("log"), "chapter 冰封雪原"));   // the map opened on chapter 2
    const std::vector<std::string> sounds = run.details("sound");
    EXPECT_TRUE(has(sounds, "17"));   // chosen
    EXPECT_TRUE(has(sounds, "0"));    // departure
    const int departed = run.frameOf("sound", "0");
    const int running = run.frameOf("scene", "GameBattleLayer");
    ASSERT_GT(running, 0);
    EXPECT_GT(running, departed + 50);   // after the black layer and the departure animation

    // The run's item skills: the sprint starts it; the shield, taken back, never comes.
    const int sprint = run.frameOf("event", "item sprint on");
    EXPECT_GT(sprint, running);
    EXPECT_GT(run.frameOf("event", "item sprint off"), sprint);
    EXPECT_EQ(run.frameOf("event", "item shield on"), -1);

    EXPECT_EQ(run.value("tili"), 90);
    EXPECT_EQ(run.value("iCount15"), 0);   // the chosen item, used up
    EXPECT_EQ(run.value("iCount19"), 2);   // chosen, taken back: not used up
    EXPECT_EQ(run.value("money"), 1000);
}

// The run is left to itself and lost; "back" on the result screen returns to a
// new hub, which opens the map again on the frontier's chapter. The result
// screen's frame comes from a first, identical launch on a copy of the save.
TEST_F(StageEntryScript, BackFromTheLostRunTheMapReopensOnTheFrontierChapter) {
    const std::string toTheRun =
        "160 tapwidget start\n"
        "180 swipe 800 250 300 250\n"
        "230 tapwidget Button_1\n"
        "260 tap 110 422\n"
        "310 tap 840 70\n";
    const fs::path probeDir = dir_ / "probe";
    const fs::path playDir = dir_ / "play";
    storeProgress(probeDir);
    storeProgress(playDir);
    const headless::GameRun probe = headless::run(probeDir, "2026-12-06T10:30:00", toTheRun, 4000);
    ASSERT_EQ(probe.exitCode, 0);
    const int shown = probe.frameOf("popup", "GameOverLayer open");
    ASSERT_GT(shown, 0) << "the run shows no result screen within 4000 frames";

    const headless::GameRun run = headless::run(playDir, "2026-12-06T10:30:00",
                                                toTheRun + std::to_string(shown + 30) + " tapwidget no\n", shown + 100);
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> scenes = run.details("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "CMainScene");
    int back = -1;
    for (const std::string& line : run.trace) {
        if (line.find(" scene CMainScene") != std::string::npos) back = std::stoi(line);
    }
    EXPECT_GT(back, shown);
    // The map opened by itself, on chapter 2, after the hub came back.
    int reopened = -1, chapter = -1;
    for (const std::string& line : run.trace) {
        const int frame = std::stoi(line);
        if (frame <= back) continue;
        if (reopened < 0 && line.find(" popup CSelectStageLayer open") != std::string::npos) reopened = frame;
        if (chapter < 0 && line.find(" log chapter 冰封雪原") != std::string::npos) chapter = frame;
    }
    EXPECT_GT(reopened, back);
    EXPECT_EQ(chapter, reopened);
    EXPECT_EQ(run.value("iCurrentStage"), 17);   // a lost run moves no frontier
}

// The tutorial's way in, steps 4 to 8, each tap on the spot the step's overlay
// leaves open: the stage building (the story plays, then the map opens at
// step 5), the first stage, the blessing (fixed at step 6: 荣耀冲锋) and the
// departure. The map's frame comes from a first launch on a copy of the save.
TEST_F(StageEntryScript, TutorialStepsFiveToEightThroughTheirHoles) {
    const std::map<std::string, int> progress = {{"playerGuideNum", 4}, {"MRday", 6},   {"MRmonth", 11},
                                                 {"MRlogNumber", 1},    {"money", 800}, {"iCount31", 3}};
    const fs::path probeDir = dir_ / "probe";
    const fs::path playDir = dir_ / "play";
    headless::storeBetweenRuns(probeDir, progress);
    headless::storeBetweenRuns(playDir, progress);
    const std::string toTheMap = "160 tapwidget start\n200 tapwidget Button_1\n";
    const headless::GameRun probe = headless::run(probeDir, "2026-12-06T10:30:00", toTheMap, 1500);
    ASSERT_EQ(probe.exitCode, 0);
    const int map = probe.frameOf("popup", "CSelectStageLayer open");
    ASSERT_GT(map, 200) << "the story animation comes first";

    const std::string script = toTheMap + std::to_string(map + 20) + " tap 110 422\n"   // step 5: stage 0
                               + std::to_string(map + 40) + " tap 495 436\n"            // step 6: the blessing
                               + std::to_string(map + 80) + " tap 840 70\n";            // step 7: depart
    const headless::GameRun run = headless::run(playDir, "2026-12-06T10:30:00", script, map + 400);
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> shown = run.details("guide");
    for (const char* step : {"5", "6", "7"}) EXPECT_TRUE(has(shown, step)) << step;
    EXPECT_TRUE(has(run.details("prompt"), "恭喜你获得荣耀冲锋"));
    const int running = run.frameOf("scene", "GameBattleLayer");
    ASSERT_GT(running, map);
    EXPECT_GT(run.frameOf("event", "item sprint on"), running);   // the blessing's skill, armed in the run
    EXPECT_EQ(run.value("playerGuideNum"), 8);
    EXPECT_EQ(run.value("money"), 300);
    EXPECT_EQ(run.value("tili"), 90);
}

// The tutorial's later ways in, each tap on its step's hole: the second stage
// with the assist panel (steps 18 to 23), the first boss stage (27 to 29).
TEST_F(StageEntryScript, TutorialAssistAndBossStepsThroughTheirHoles) {
    const struct {
        int step, frontier;
        const char* taps;
        std::vector<std::string> shown;
        int last;
    } cases[] = {
        {18,
         1,
         "220 tap 258 458\n"   // step 19: stage 1
         "240 tap 900 215\n"   // step 20: the assist place opens the candidates
         "260 tap 900 215\n"   // step 21: and again
         "280 tap 840 70\n",   // step 22: depart
         {"19", "20", "21", "22"},
         23},
        {27,
         2,
         "220 tap 406 422\n"   // step 27: the boss stage
         "280 tap 840 70\n",   // step 28: depart
         {"27", "28"},
         29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const fs::path dir = dir_ / std::to_string(c.step);
        headless::storeBetweenRuns(dir, {{"playerGuideNum", c.step},
                                         {"playAnimation", 1},
                                         {"MRday", 6},
                                         {"MRmonth", 11},
                                         {"MRlogNumber", 1},
                                         {"iCurrentStage", c.frontier},
                                         {"heroActive2", 1},
                                         {"iCount31", 3}});
        const std::string script = std::string("160 tapwidget start\n200 tapwidget Button_1\n") + c.taps;
        const headless::GameRun run = headless::run(dir, "2026-12-06T10:30:00", script, 450);
        ASSERT_EQ(run.exitCode, 0);
        const std::vector<std::string> shown = run.details("guide");
        for (const std::string& step : c.shown) EXPECT_TRUE(has(shown, step)) << step;
        EXPECT_GT(run.frameOf("scene", "GameBattleLayer"), 280);
        EXPECT_EQ(run.value("playerGuideNum"), c.last);
        EXPECT_EQ(run.value("helpHero0"), 2);   // the one candidate, made the assist on opening
    }
}

}   // namespace
