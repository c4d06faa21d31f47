#pragma once
// The hub's stamina refill: one point per ten minutes. While the hub is shown
// a 1-second timer ticks the clock down; when the hub opens it credits the
// time since the stamp saved when the last hub closed. Stamina stops refilling
// at 100.
#include <string>

#include "src/progress/HubProgress.h"   // RefillStamp

class StaminaClock {
public:
    static constexpr int FULL = 100;

    enum class Tick {
        Full,       // stamina is full: the timer stops, the clock reads "10:00"
        Counting,   // one second less to go
        Credited,   // the ten minutes ran out: one point was added
    };

    // The stamina after crediting the time from `saved` to `now`. Only a
    // stamina below 100 is credited; a clock that went backwards adds nothing.
    // Within the same hour the leftover minutes carry into the clock's digit.
    int creditOffline(int stamina, const RefillStamp& saved, const RefillStamp& now);

    // One tick of the 1-second timer; may raise `stamina` by one point.
    Tick tick(int& stamina);

    // Time to the next point as the tooltip shows it: "09:59", "09:05".
    std::string remainingText() const;

    int minutesDigit() const { return minutes_; }
    int seconds() const { return seconds_; }

private:
    int minutes_ = 9;
    int seconds_ = 60;
};
