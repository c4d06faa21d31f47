#include "src/hub/LoginReward.h"

namespace {

constexpr int DECEMBER = 11;
constexpr int FEBRUARY = 1;

// Yesterday's claim continues the streak. Only the day of month is compared,
// except on the 1st, where the month must have moved on by one (or it is the
// 1st of February).
bool continuesStreak(const LoginRecord& last, int today, int month) {
    if (today == last.day + 1) return true;
    if (today != 1) return false;
    const int nextMonth = last.month == DECEMBER ? 0 : last.month + 1;
    return month == nextMonth || month == FEBRUARY;
}

}   // namespace

LoginReward::LoginReward(const LoginRecord& last, int today, int month) : today_(today), month_(month) {
    // Claimed today means the same day of the same month: a claim on 6 November
    // does not use up 6 December.
    const bool claimedToday = last.day == today && last.month == month;
    offered_ = !(last.number > DAYS - 1 || claimedToday);
    number_ = continuesStreak(last, today, month) ? last.number + 1 : 1;
}

LoginPrize LoginReward::prizeFor(int number) {
    switch (number) {
        case 1:
            return {800, -1, 0};
        case 2:
            return {0, 38, 1};
        case 3:
            return {0, 0, 1};
        case 4:
            return {0, 46, 1};
        case 5:
            return {0, 4, 1};
        case 6:
            return {0, 56, 1};
        case 7:
            return {0, 8, 1};
        default:
            return {};
    }
}
