/*
 * Checks that GameClock accepts only text that names a real calendar time, and that its time can
 * be fixed and then driven by the frames that run. The fixture runs a scene so that frames can
 * pass. It drops the override after each test, because the clock is reached through static calls
 * and its state would otherwise carry over.
 */
#include <gtest/gtest.h>

#include "src/app/GameClock.h"
#include "tests/game/support/ScreenTest.h"

namespace {

TEST(GameClockParse, AcceptsOnlyRealLocalTimes) {
    // Several bad rows have the full 19 characters, such as 2026-1-06T10:30:000, so a length check
    // alone would let them through. 2100 is not a leap year but 2000 is, since a century year must
    // divide by 400.
    const struct {
        const char* text;
        bool ok;
    } CASES[] = {
        {"2026-12-06T10:30:00", true},  {"2024-02-29T23:59:59", true},   {"2026-02-29T10:00:00", false},
        {"2026-13-01T10:00:00", false}, {"2026-12-06T24:00:00", false},  {"2026-12-06 10:30:00", false},
        {"2026-12-06T10:30", false},    {"2026-12-06T10:30:00Z", false}, {"", false},
        {"2026-1-06T10:30:000", false}, {"2026-13-40T99:00:00", false},  {"2026-00-10T10:00:00", false},
        {"2026-04-31T10:00:00", false}, {"2026-12-00T10:00:00", false},  {"2026-12-06T10:60:00", false},
        {"2026-12-06T10:30:60", false}, {"2026-12-06T-1:30:00", false},  {"2100-02-29T10:00:00", false},
        {"2000-02-29T10:00:00", true},  {"-001-12-06T10:30:00", false},
    };
    for (const auto& c : CASES) EXPECT_EQ(GameClock::parse(c.text).has_value(), c.ok) << c.text;

    const std::tm t = *GameClock::parse("2026-12-06T10:30:00");
    // std::tm counts years from 1900 and months from 0, so 2026 reads 126 and December reads 11.
    EXPECT_EQ(t.tm_year, 126);
    EXPECT_EQ(t.tm_mon, 11);
    EXPECT_EQ(t.tm_mday, 6);
    EXPECT_EQ(t.tm_hour, 10);
    EXPECT_EQ(t.tm_min, 30);
    EXPECT_EQ(t.tm_sec, 0);
    EXPECT_EQ(t.tm_wday, 0);   // a Sunday
}

class GameClockRun : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        runScene();
    }
    void TearDown() override {
        GameClock::useSystemTime();
        ScreenTest::TearDown();
    }
};

TEST_F(GameClockRun, OverrideRunsOnWithTheFrames) {
    frames(7);   // frames before the start do not count
    GameClock::startAt(*GameClock::parse("2026-12-31T23:59:58"));
    ASSERT_TRUE(GameClock::isOverridden());
    EXPECT_EQ(GameClock::now().tm_sec, 58);
    // Fifty frames make one second: 49 still read 58, the 50th reads 59.
    frames(49);
    EXPECT_EQ(GameClock::now().tm_sec, 58);
    frames(1);
    EXPECT_EQ(GameClock::now().tm_sec, 59);
    frames(50);   // into the new year
    const std::tm t = GameClock::now();
    EXPECT_EQ(t.tm_year, 127);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_min, 0);
    EXPECT_EQ(t.tm_sec, 0);
}

TEST_F(GameClockRun, SystemTimeByDefault) {
    GameClock::useSystemTime();
    EXPECT_FALSE(GameClock::isOverridden());
    const std::time_t before = std::time(nullptr);
    std::tm now = GameClock::now();
    // Whole seconds are compared, so the reading has to fall between two system readings, ends
    // included.
    const std::time_t read = mktime(&now);
    EXPECT_LE(before, read);
    EXPECT_LE(read, std::time(nullptr));
}

}   // namespace
