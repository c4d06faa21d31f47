/*
 * Works out stamina gained over time, from two saved moments in creditOffline and second by second
 * in tick. The caller owns the stamina: creditOffline returns the new value, while tick changes it
 * through the reference. Both share the countdown held in minutes_ and seconds_.
 */
#include "src/hub/StaminaClock.h"

#include <cstdio>

namespace {

// Months count from 0, so January is 0.
constexpr int DECEMBER = 11;

// The stamp has no year: December to January is taken as a month forward,
// so the first hub of a new year still credits the holidays.
bool laterMonth(int month, int savedMonth) {
    return month > savedMonth || (savedMonth == DECEMBER && month == 0);
}

}   // namespace

int StaminaClock::creditOffline(int stamina, const RefillStamp& saved, const RefillStamp& now) {
    if (stamina >= FULL) return stamina;
    const int m0 = saved.minute, h0 = saved.hour, d0 = saved.day;
    const int m = now.minute, h = now.hour, d = now.day;
    if (now.month != saved.month) {
        if (laterMonth(now.month, saved.month)) stamina = FULL;
    } else if (d != d0) {
        if (d > d0) {
            // A later hour on a later day is more than 24 hours, worth over 144 points, so no sum
            // is needed.
            if (h > h0) {
                stamina = FULL;
            } else {
                const int tens = (m - m0) / 10;
                stamina += 6 * (24 - h0 + h) + (tens > 0 ? tens : (60 - m0 + m) / 10);
            }
        }
    } else if (h != h0) {
        if (h > h0) {
            const int tens = (m - m0) / 10;
            // When the minutes haven't moved on by a full ten, one hour is taken back and counted
            // in minutes. 10:05 to 12:30 gives 12 + 2 = 14 points; 10:50 to 12:20 gives 6 + 30 /
            // 10 = 9.
            stamina += tens > 0 ? 6 * (h - h0) + tens : 6 * (h - h0 - 1) + (60 - m0 + m) / 10;
        }
    } else {
        const int elapsed = m - m0;
        if (elapsed > 0) {
            stamina += elapsed / 10;
            minutes_ = elapsed % 10;
        }
    }
    return stamina > FULL - 1 ? FULL : stamina;
}

StaminaClock::Tick StaminaClock::tick(int& stamina) {
    if (stamina >= FULL) return Tick::Full;
    if (--seconds_ >= 0) return Tick::Counting;
    seconds_ = 59;
    if (--minutes_ >= 0) return Tick::Counting;
    // Together with the 59 seconds set above this restarts at 9:59, so the next point comes on the
    // 600th tick from here. The tick that reaches 100 still returns Credited; the one after it
    // returns Full.
    minutes_ = 9;
    stamina = stamina > FULL - 1 ? FULL : stamina + 1;
    return Tick::Credited;
}

std::string StaminaClock::remainingText() const {
    char text[16];
    // Both formats write a fixed 0 before the minutes, which relies on minutes_ staying between 0
    // and 9.
    std::snprintf(text, sizeof text, seconds_ > 9 ? "0%d:%d" : "0%d:0%d", minutes_, seconds_);
    return text;
}
