#pragma once
// The one place game code reads the local wall-clock time (stamina refill,
// login reward, the lottery's free draw). By default it is the system's local
// time. A host (--clock) or a test can start it at a given local time instead;
// from there it runs on with the engine's frames, 0.02 s each, so two runs with
// the same inputs see the same times.
#include <ctime>
#include <optional>
#include <string>

class GameClock {
public:
    // The current local time, fields as the C library counts them
    // (tm_mon 0 = January, tm_year years since 1900).
    static std::tm now();

    // From the Director's current frame on, now() is `localTime` plus the
    // frames stepped since, at 50 per second.
    static void startAt(const std::tm& localTime);
    static void useSystemTime();
    static bool isOverridden();

    // "YYYY-MM-DDTHH:MM:SS" as a local time; nothing for malformed text or an
    // impossible date (2026-02-30).
    static std::optional<std::tm> parse(const std::string& text);
};
