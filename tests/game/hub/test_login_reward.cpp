/*
 * Pins down how LoginReward turns the last claim and today's day and month into an offer and a
 * streak number. The tests also cover which slots look claimed or masked, the record a claim
 * leaves behind and the prize for each number. A claimed record is fed back into a new LoginReward
 * to show how one day leads to the next.
 */
#include <gtest/gtest.h>

#include "src/hub/LoginReward.h"

namespace {

struct LoginCase {
    const char* name;
    LoginRecord last;   // {day, month, number}
    int today, month;
    bool offered;
    int number;
};

// Normally the saved day must be the one before today: 5 then 6 raises number 3 to 4, while 5 then
// 8 restarts at 1. On the 1st the month decides instead: 3 then 4 continues, 3 then 5 does not.
// Months count from 0, so 11 then 0 is December to January.
const LoginCase LOGIN[] = {
    {"first launch", {0, 0, 0}, 6, 11, true, 1},
    {"first launch on the 1st", {0, 0, 0}, 1, 11, true, 1},
    {"day after the 5th continues day 3", {5, 3, 3}, 6, 3, true, 4},
    {"a missed day starts over", {5, 3, 3}, 8, 3, true, 1},
    {"same day: already claimed", {5, 3, 3}, 5, 3, false, 1},
    {"same day of a later month starts over", {5, 3, 3}, 5, 4, true, 1},
    {"after day 7 nothing more", {5, 3, 7}, 6, 3, false, 8},
    {"day 6 leads to day 7", {5, 3, 6}, 6, 3, true, 7},
    {"1st of the next month continues", {30, 3, 2}, 1, 4, true, 3},
    {"1st two months later starts over", {30, 3, 2}, 1, 5, true, 1},
    {"1st of February always continues", {20, 10, 2}, 1, 1, true, 3},
    {"1st of January after 31 December continues", {31, 11, 4}, 1, 0, true, 5},
    {"only the day of month is compared", {5, 3, 2}, 6, 9, true, 3},
};

TEST(LoginReward, OffersTheNextDayOfTheStreak) {
    for (const auto& c : LOGIN) {
        LoginReward reward(c.last, c.today, c.month);
        EXPECT_EQ(reward.offered(), c.offered) << c.name;
        // Rows without an offer still hold a number, but it is only a filler and is not compared.
        if (c.offered) {
            EXPECT_EQ(reward.number(), c.number) << c.name;
        }
    }
}

TEST(LoginReward, SlotsBeforeTodayAreClaimedAndLaterOnesMasked) {
    LoginReward reward({5, 3, 3}, 6, 3);   // today is day 4
    const bool claimed[] = {true, true, true, false, false, false, false};
    const bool masked[] = {false, false, false, false, true, true, true};
    for (int k = 1; k <= LoginReward::DAYS; ++k) {
        EXPECT_EQ(reward.slotClaimed(k), claimed[k - 1]) << k;
        EXPECT_EQ(reward.slotMasked(k), masked[k - 1]) << k;
    }
}

TEST(LoginReward, ClaimRecordsTodayAndTheNewNumber) {
    const LoginRecord rec = LoginReward({5, 3, 3}, 6, 3).claimed();
    EXPECT_EQ(rec.day, 6);
    EXPECT_EQ(rec.month, 3);
    EXPECT_EQ(rec.number, 4);
    // Claiming day 7 ends the reward for good.
    const LoginRecord last = LoginReward({5, 3, 6}, 6, 3).claimed();
    // The record keeps number 7, so neither the next day nor the 1st of the next month starts a
    // new streak.
    EXPECT_FALSE(LoginReward(last, 7, 3).offered());
    EXPECT_FALSE(LoginReward(last, 1, 4).offered());
}

TEST(LoginReward, PrizeOfEachDay) {
    // An item of -1 means no item, because 0 is a real id (day 3). Number 8, past the last day,
    // gives an empty prize.
    const struct {
        int number, coins, item, count;
    } PRIZES[] = {
        {1, 800, -1, 0}, {2, 0, 38, 1}, {3, 0, 0, 1}, {4, 0, 46, 1},
        {5, 0, 4, 1},    {6, 0, 56, 1}, {7, 0, 8, 1}, {8, 0, -1, 0},
    };
    for (const auto& p : PRIZES) {
        const LoginPrize prize = LoginReward::prizeFor(p.number);
        EXPECT_EQ(prize.coins, p.coins) << p.number;
        EXPECT_EQ(prize.itemId, p.item) << p.number;
        EXPECT_EQ(prize.count, p.count) << p.number;
    }
}

}   // namespace
