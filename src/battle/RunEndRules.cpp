#include "battle/RunEndRules.h"

bool RunEndRules::stagePassed(const _StageInfo& stage, const Tally& tally) {
    switch (stage.goalType) {
        case 1: return tally.distance >= stage.distance && !tally.sprintItemOn;
        case 2: return tally.killCount >= stage.kills;
        case 3: return tally.runSeconds >= stage.time && !tally.sprintItemOn;
        case 4: return tally.coinCount >= stage.coins && !tally.sprintItemOn;
        case 6: return tally.bossDead;
        default: return false;
    }
}

RunEndRules::Slowdown RunEndRules::slowDown(int speed) {
    if (speed < 3) return {0, true};
    return {speed - 2, false};
}

RunEndRules::Reward RunEndRules::reward(Outcome outcome, float score, float heroHpLeft, int rosterHp,
                                        int moneyGemPercent, int experienceGemPercent) {
    Reward r;
    const double points = score;
    switch (outcome) {
        case Outcome::EndlessEnd:
            r.money = int(points * 0.025);
            r.experience = int(points * 0.35 * rosterHp);
            break;
        case Outcome::Won:
            r.money = int(points * 0.025 + 15);
            r.experience = int(points * 0.35 * heroHpLeft);
            break;
        case Outcome::Lost: return r;
    }
    r.money += r.money * moneyGemPercent / 100;
    r.experience += r.experience * experienceGemPercent / 100;
    return r;
}

RunEndRules::AchievementChange RunEndRules::achievementChange(int kind, int distance, int money, float score,
                                                              bool endless) {
    using Op = AchievementChange::Op;
    switch (kind) {
        case 2: return {Op::Set, distance};
        case 4: return {Op::Set, money};
        case 5: return {Op::Set, int(score)};
        case 7: return {Op::Add, money};
        case 9: return {Op::Add, distance};
        case 10: return endless ? AchievementChange{} : AchievementChange{Op::Add, 1};
        default: return {};
    }
}
