#include "src/app/GameClock.h"

#include <cstdio>

#include "engine/core/Director.h"

namespace {

// The overridden clock counts in plain calendar seconds (timegm/gmtime_r on a
// local time), so a given start never shifts with the host's time zone or DST.
struct Override {
    bool on = false;
    std::time_t start = 0;
    uint64_t startFrame = 0;
};
Override g_override;

uint64_t currentFrame() {
    return eng::Director::getInstance()->getTotalFrames();
}

constexpr uint64_t FRAMES_PER_SECOND = 50;

}   // namespace

std::tm GameClock::now() {
    std::tm out{};
    if (g_override.on) {
        const uint64_t frames = currentFrame() - g_override.startFrame;
        const std::time_t t = g_override.start + static_cast<std::time_t>(frames / FRAMES_PER_SECOND);
        gmtime_r(&t, &out);
        return out;
    }
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &out);
    return out;
}

void GameClock::startAt(const std::tm& localTime) {
    std::tm copy = localTime;
    g_override.on = true;
    g_override.start = timegm(&copy);
    g_override.startFrame = currentFrame();
}

void GameClock::useSystemTime() {
    g_override = Override{};
}

bool GameClock::isOverridden() {
    return g_override.on;
}

std::optional<std::tm> GameClock::parse(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
            6 ||
        static_cast<size_t>(used) != text.size() || text.size() != 19)
        return std::nullopt;
    // The fields themselves are checked: not every C library's timegm
    // normalises an out-of-range field, so a round trip through it proves nothing.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > DAYS_IN_MONTH[month - 1] + (month == 2 && leap ? 1 : 0) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    const std::time_t t = timegm(&tm);
    gmtime_r(&t, &tm);   // fills week and year day
    return tm;
}
