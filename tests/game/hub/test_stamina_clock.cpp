/*
 * Exercises the stamina refill arithmetic without a scene. creditOffline pays for the time between
 * two stamps, and tick, called once a second by the hub's timer, counts down to the next point.
 * Both work on the same minutes digit and seconds, so an offline credit can change how long the
 * first live point takes.
 */
#include <gtest/gtest.h>

#include "src/hub/StaminaClock.h"

namespace {

struct OfflineCase {
    const char* name;
    int stamina;
    RefillStamp saved, now;
    int expected;
    int minutesDigit;   // the clock's digit afterwards (9 = untouched)
};

// Stamps are {minute, hour, day, month}.
const OfflineCase OFFLINE[] = {
    {"same hour 10:30 -> 10:55", 90, {30, 10, 6, 4}, {55, 10, 6, 4}, 92, 5},
    {"same hour under ten minutes", 90, {30, 10, 6, 4}, {37, 10, 6, 4}, 90, 7},
    {"same minute", 90, {30, 10, 6, 4}, {30, 10, 6, 4}, 90, 9},
    {"minute went back", 90, {30, 10, 6, 4}, {20, 10, 6, 4}, 90, 9},
    {"later hour, fewer minutes 10:30 -> 12:10", 50, {30, 10, 6, 4}, {10, 12, 6, 4}, 60, 9},
    {"later hour, more minutes 10:30 -> 12:50", 50, {30, 10, 6, 4}, {50, 12, 6, 4}, 64, 9},
    {"hour went back", 50, {30, 10, 6, 4}, {50, 9, 6, 4}, 50, 9},
    {"next day, earlier hour: 140 points capped", 10, {30, 10, 6, 4}, {50, 9, 7, 4}, 100, 9},
    {"next day, small gap 23:59 -> 00:00", 10, {59, 23, 6, 4}, {0, 0, 7, 4}, 16, 9},
    {"next day, later hour: full", 10, {30, 10, 6, 4}, {20, 11, 7, 4}, 100, 9},
    {"day went back", 10, {30, 10, 6, 4}, {20, 11, 5, 4}, 10, 9},
    {"later month: full", 10, {30, 10, 30, 4}, {0, 0, 1, 5}, 100, 9},
    {"month went back", 10, {30, 10, 3, 4}, {0, 0, 1, 3}, 10, 9},
    {"new year: December -> January is later", 10, {30, 10, 31, 11}, {0, 8, 2, 0}, 100, 9},
    {"cap at 100 within the hour", 95, {0, 10, 6, 4}, {59, 10, 6, 4}, 100, 9},
    {"full stamina is left alone", 100, {30, 10, 6, 4}, {55, 10, 6, 4}, 100, 9},
    {"above full is left alone", 130, {30, 10, 6, 4}, {20, 11, 7, 5}, 130, 9},
    {"first launch defaults, stamina below full", 40, {0, 0, 0, 0}, {15, 0, 0, 0}, 41, 5},
};

// From 10:30 to 12:10 is 100 minutes, so 50 becomes 60; the sum never passes 100, and stamina
// already at 100 or above is returned unchanged. A stamp that lies later than now gives nothing.
// December to January counts as forward although the month number falls.
TEST(StaminaClockOffline, CreditsTheTimeAway) {
    for (const auto& c : OFFLINE) {
        StaminaClock clock;
        EXPECT_EQ(clock.creditOffline(c.stamina, c.saved, c.now), c.expected) << c.name;
        EXPECT_EQ(clock.minutesDigit(), c.minutesDigit) << c.name;
        // Seconds rest at 60, so the first tick can show 59 without using up a minute.
        EXPECT_EQ(clock.seconds(), 60) << c.name;
    }
}

// Ticks until a point is paid and returns the number of ticks, raising the caller's stamina by
// one. The limit of 2000 ends a clock that never pays, and the -1 then matches no expected count.
int ticksToNextPoint(StaminaClock& clock, int& stamina) {
    const int before = stamina;
    for (int n = 1; n <= 2000; ++n) {
        const auto t = clock.tick(stamina);
        if (t == StaminaClock::Tick::Credited) {
            EXPECT_EQ(stamina, before + 1);
            return n;
        }
        EXPECT_EQ(t, StaminaClock::Tick::Counting);
        EXPECT_EQ(stamina, before);
    }
    return -1;
}

TEST(StaminaClockLive, OnePointEveryTenMinutesOnExactTicks) {
    StaminaClock clock;
    int stamina = 97;
    // The seconds start at 60, so the first point lands on tick 601.
    EXPECT_EQ(ticksToNextPoint(clock, stamina), 601);
    EXPECT_EQ(clock.minutesDigit(), 9);
    // The paying tick is already the first second of the next countdown, so later points take 600
    // ticks and not 601.
    EXPECT_EQ(clock.seconds(), 59);
    EXPECT_EQ(ticksToNextPoint(clock, stamina), 600);
    EXPECT_EQ(ticksToNextPoint(clock, stamina), 600);
    EXPECT_EQ(stamina, 100);
    EXPECT_EQ(clock.tick(stamina), StaminaClock::Tick::Full);
    EXPECT_EQ(stamina, 100);
}

TEST(StaminaClockLive, OfflineDigitShortensTheFirstWait) {
    StaminaClock clock;
    // The credit leaves the digit at 5 instead of 9. That is four minutes less, so the point comes
    // after 361 ticks and not 601.
    int stamina = clock.creditOffline(90, {30, 10, 6, 4}, {55, 10, 6, 4});
    ASSERT_EQ(stamina, 92);
    // Digit 5, seconds 60: 60 ticks to reach 5:59... then five more minutes and one.
    EXPECT_EQ(ticksToNextPoint(clock, stamina), 60 + 1 + 5 * 60);
}

TEST(StaminaClockLive, FullStaminaStopsAtOnce) {
    for (int stamina : {100, 120}) {
        StaminaClock clock;
        int s = stamina;
        EXPECT_EQ(clock.tick(s), StaminaClock::Tick::Full);
        EXPECT_EQ(s, stamina);
        // A full clock does not count at all: the seconds stay at 60.
        EXPECT_EQ(clock.seconds(), 60);
    }
}

TEST(StaminaClockLive, RemainingTextPadsSingleDigitSeconds) {
    StaminaClock clock;
    int stamina = 50;
    // The ticks add up: the first six steps make 600 and end at 00:00 with no point paid yet. The
    // last tick pays it, which is why stamina ends at 51.
    const struct {
        int ticks;
        const char* text;
    } STEPS[] = {
        {1, "09:59"}, {49, "09:10"}, {1, "09:09"}, {9, "09:00"}, {1, "08:59"}, {539, "00:00"}, {1, "09:59"},
    };
    for (const auto& s : STEPS) {
        for (int i = 0; i < s.ticks; ++i) clock.tick(stamina);
        EXPECT_EQ(clock.remainingText(), s.text);
    }
    EXPECT_EQ(stamina, 51);
}

}   // namespace
