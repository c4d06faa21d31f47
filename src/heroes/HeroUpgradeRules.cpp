/*
 * Computes upgrade prices and, from them, the outcome of a press and the state of the hints; it
 * holds no state and changes nothing, so the caller spends the points or the card itself.
 */
#include "heroes/HeroUpgradeRules.h"

#include <cmath>

// Scales 500 by a power of two: level 1 costs 500, level 4 costs 4000.
double HeroUpgradeRules::price(int level) { return std::ldexp(500.0, level - 1); }

// The cast cuts the fraction: 999 points against 1000 give 99.
int HeroUpgradeRules::coveredPercent(int exp, int level) { return static_cast<int>(exp / price(level) * 100); }

// The level limit is tested before the card, so no card is offered at level 10.
HeroUpgradeRules::Outcome HeroUpgradeRules::heroPress(int level, int exp, int cards, bool offerCard) {
    if (level >= MAX_LEVEL) return Outcome::AT_MAX_LEVEL;
    if (offerCard && cards >= 1) return Outcome::ASK_CARD;
    return exp >= price(level) ? Outcome::UPGRADED : Outcome::NOT_ENOUGH_EXP;
}

HeroUpgradeRules::Outcome HeroUpgradeRules::skillPress(int skillLevel, int heroLevel, int exp, int cards,
                                                       bool offerCard) {
    if (skillLevel >= heroLevel) return Outcome::SKILL_AT_HERO;
    if (offerCard && cards >= 1) return Outcome::ASK_CARD;
    return exp >= price(skillLevel) ? Outcome::UPGRADED : Outcome::NOT_ENOUGH_EXP;
}

bool HeroUpgradeRules::heroHint(int level, int exp) { return level <= MAX_LEVEL && exp >= price(level); }

bool HeroUpgradeRules::skillHint(int skillLevel, int heroLevel, int exp) {
    return skillLevel < heroLevel && exp >= price(skillLevel);
}
