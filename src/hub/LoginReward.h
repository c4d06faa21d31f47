#pragma once
// The seven-day login reward: which day's prize today offers, how the seven
// slots of the panel look, and what each day gives. Consecutive days climb
// 1..7; a missed day starts again at 1; after day 7 nothing is offered again.

#include "src/progress/HubProgress.h"   // LoginRecord

// What one login day gives: coins, or `count` of item `itemId`.
struct LoginPrize {
    int coins = 0;
    int itemId = -1;
    int count = 0;
};

class LoginReward {
public:
    static constexpr int DAYS = 7;

    LoginReward(const LoginRecord& last, int today, int month);

    // False when today's prize was already claimed or all seven are.
    bool offered() const { return offered_; }
    // The day (1-7) today's claim would be.
    int number() const { return number_; }
    // Slot k (1-7) of the panel: claimed mark shown, mask shown.
    bool slotClaimed(int slot) const { return slot < number_; }
    bool slotMasked(int slot) const { return slot > number_; }

    LoginPrize prize() const { return prizeFor(number_); }
    // The record to store once today's prize is claimed.
    LoginRecord claimed() const { return {today_, month_, number_}; }

    static LoginPrize prizeFor(int number);

private:
    int today_, month_, number_;
    bool offered_;
};
