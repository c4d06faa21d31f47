/*
 * Works out a run's end from plain numbers: whether the goal is met, how the speed runs down, what
 * is earned and what each achievement receives. The functions share no state and change nothing
 * themselves; the caller applies what they return.
 */
#include "src/battle/RunEndRules.h"

#include "engine/core/ClampedInt.h"

bool RunEndRules::stagePassed(const _StageInfo& stage, const Tally& tally) {
    switch (stage.goalType) {
        case 1:
            // The distance, time and coin goals wait until the starting sprint is over; kills and
            // a dead boss count at once.
            return tally.distance >= stage.distance && !tally.sprintItemOn;
        case 2:
            return tally.killCount >= stage.kills;
        case 3:
            return tally.runSeconds >= stage.time && !tally.sprintItemOn;
        case 4:
            return tally.coinCount >= stage.coins && !tally.sprintItemOn;
        case 6:
            return tally.bossDead;
        default:
            return false;
    }
}

RunEndRules::Slowdown RunEndRules::slowDown(int speed) {
    // A speed of 7 goes 5, 3, 1 and then 0; stopped is set only on the step that returns 0.
    if (speed < 3) return {0, true};
    return {speed - 2, false};
}

RunEndRules::Reward RunEndRules::reward(Outcome outcome, float score, float heroHpLeft, int rosterHp,
                                        int moneyGemPercent, int experienceGemPercent) {
    Reward r;
    const double points = score;
    switch (outcome) {
        case Outcome::ENDLESS_END:
            r.money = eng::clampedInt(points * 0.025);
            r.experience = eng::clampedInt(points * 0.35 * rosterHp);
            break;
        case Outcome::WON:
            // A score of 1000 earns 25 + 15 = 40 money here, against 25 in an endless run.
            r.money = eng::clampedInt(points * 0.025 + 15);
            r.experience = eng::clampedInt(points * 0.35 * heroHpLeft);
            break;
        case Outcome::LOST:
            // Returns the zeros of a fresh Reward, before any gem bonus.
            return r;
    }
    // In 64 bits, then clamped: a table's gem bonus may be anything.
    r.money = eng::clampedInt(double(r.money + static_cast<long long>(r.money) * moneyGemPercent / 100));
    r.experience =
        eng::clampedInt(double(r.experience + static_cast<long long>(r.experience) * experienceGemPercent / 100));
    return r;
}

RunEndRules::AchievementChange RunEndRules::achievementChange(int kind, int distance, int money, float score,
                                                              bool endless) {
    using Op = AchievementChange::Op;
    // SET carries this run's own figure, ADD an amount to put on top of the earlier total.
    switch (kind) {
        case 2:
            return {Op::SET, distance};
        case 4:
            return {Op::SET, money};
        case 5:
            return {Op::SET, eng::clampedInt(score)};
        case 7:
            return {Op::ADD, money};
        case 9:
            return {Op::ADD, distance};
        case 10:
            // Counts runs, one at a time, and leaves endless ones out.
            return endless ? AchievementChange{} : AchievementChange{Op::ADD, 1};
        default:
            return {};
    }
}
