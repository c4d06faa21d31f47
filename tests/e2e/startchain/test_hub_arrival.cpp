// Arriving in the city hub on a first launch, headless from an empty data
// directory: the login panel is there to claim, the starter kit and the claim
// are stored, the refill stamp is written when the run ends; a later launch
// credits the stamina refilled while away.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/store/UserDefault.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::vector<std::string> trace;            // "FRAME KIND DETAIL"
    std::map<std::string, std::string> store;  // --dump-store
    bool traced(const std::string& kind, const std::string& detail) const {
        for (const auto& line : trace) {
            std::istringstream in(line);
            int frame;
            std::string k, d;
            in >> frame >> k;
            std::getline(in >> std::ws, d);
            if (k == kind && d == detail) return true;
        }
        return false;
    }
    int value(const std::string& key) const {
        auto it = store.find(key);
        return it == store.end() ? -1 : std::stoi(it->second);
    }
};

class HubArrival : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hubarrival_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        eng::UserDefault::resetForTesting();
        fs::remove_all(dir_);
    }

    GameRun run(const std::string& clock, const std::string& script, int frames) {
        std::ofstream(dir_ / "script.txt") << script;
        const std::string command = std::string(BL_GAME_BINARY) + " --headless --trace --dump-store --frames " +
                                    std::to_string(frames) + " --clock " + clock + " --data-dir '" +
                                    (dir_ / "data").string() + "' --script '" + (dir_ / "script.txt").string() +
                                    "' 2>/dev/null";
        GameRun result;
        FILE* out = popen(command.c_str(), "r");
        if (!out) return result;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, out)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            const auto eq = line.find('=');
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
                result.trace.push_back(line);
            } else if (eq != std::string::npos) {
                result.store[line.substr(0, eq)] = line.substr(eq + 1);
            }
        }
        const int status = pclose(out);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // Changes one stored value between two launches, as play elsewhere would.
    void storeBetweenRuns(const char* key, int value) {
        eng::UserDefault::resetForTesting();
        eng::FileUtils::getInstance().setWritablePath((dir_ / "data").string());
        eng::UserDefault::getInstance()->setIntegerForKey(key, value);
        eng::UserDefault::getInstance()->flush();
        eng::UserDefault::resetForTesting();
    }

    fs::path dir_;
};

// The hub arrives on frame 171 (after logo, menu and loading); the claim
// button is tapped once its panel has opened.
TEST_F(HubArrival, FirstLaunchClaimsDayOneAndSavesTheStamp) {
    const GameRun first = run("2026-12-06T10:30:00", "160 tapwidget start\n200 tapwidget button\n", 400);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.traced("scene", "CMainScene"));
    EXPECT_TRUE(first.traced("prompt", "领取成功"));

    // Starter kit.
    EXPECT_EQ(first.value("iCount10"), 1);
    EXPECT_EQ(first.value("iCount15"), 1);
    EXPECT_EQ(first.value("iCount31"), 3);
    EXPECT_EQ(first.value("iCount36"), 2);
    // Day 1 of the login reward: 800 coins, claimed on 6 December.
    EXPECT_EQ(first.value("money"), 800);
    EXPECT_EQ(first.value("MRday"), 6);
    EXPECT_EQ(first.value("MRmonth"), 11);
    EXPECT_EQ(first.value("MRlogNumber"), 1);
    EXPECT_EQ(first.store.count("MRrecevie"), 1u);
    // The refill stamp of the hub's teardown: 400 frames are 8 s after 10:30:00.
    EXPECT_EQ(first.value("TiLiminute"), 30);
    EXPECT_EQ(first.value("TiLihour"), 10);
    EXPECT_EQ(first.value("TiLiday"), 6);
    EXPECT_EQ(first.value("TiLimonth"), 11);

    // 25 minutes later, with 90 stamina: two points and the clock's digit at 5.
    storeBetweenRuns("tili", 90);
    const GameRun second = run("2026-12-06T10:55:00", "160 tapwidget start\n", 400);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.traced("scene", "CMainScene"));
    EXPECT_EQ(second.value("tili"), 92);
    EXPECT_EQ(second.value("TiLiminute"), 55);
    // Claimed today already: the panel is not offered, so nothing more was paid.
    EXPECT_EQ(second.value("money"), 800);
    EXPECT_EQ(second.value("MRlogNumber"), 1);
}

// The next day the streak goes on with day 2 (item 38).
TEST_F(HubArrival, NextDayOffersDayTwo) {
    ASSERT_EQ(run("2026-12-06T10:30:00", "160 tapwidget start\n200 tapwidget button\n", 400).exitCode, 0);
    const GameRun next = run("2026-12-07T09:00:00", "160 tapwidget start\n200 tapwidget button\n", 400);
    ASSERT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.value("MRlogNumber"), 2);
    EXPECT_EQ(next.value("MRday"), 7);
    EXPECT_EQ(next.value("iCount38"), 1);
}

}  // namespace
