// Arriving in the city hub on a first launch, headless from an empty data
// directory: the login panel is there to claim, the starter kit and the claim
// are stored, the refill stamp is written when the run ends; a later launch
// credits the stamina refilled while away.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using headless::GameRun;

class HubArrival : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_ / "data"); }
    void TearDown() override { eng::SettingsStore::resetForTesting(); }

    GameRun run(const std::string& clock, const std::string& script, int frames) {
        return headless::run(dir_ / "data", clock, script, frames);
    }

    // Changes one stored value between two launches, as play elsewhere would.
    void storeBetweenRuns(const char* key, int value) { headless::storeBetweenRuns(dir_ / "data", {{key, value}}); }

    testsupport::TempDir tmp_{"hubarrival"};
    const fs::path dir_ = tmp_.path();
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

}   // namespace
