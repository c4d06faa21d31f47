/*
 * Plain rules over the numbers passed in: both presses and both hints compare the experience with
 * the same price(), and nothing here spends experience, uses a card or changes a level.
 */
#include "src/heroes/HeroUpgradeRules.h"

#include <cmath>

#include "engine/core/ClampedInt.h"

double HeroUpgradeRules::price(int level) {
    // Doubles 250 once per level: level 1 gives 500, level 3 gives 2000. A double also holds
    // prices beyond the int range.
    return std::ldexp(250.0, level);
}   // 500 x 2^(level - 1)

// A stored level or experience far out of range still gives a number, not an overflowed conversion.
int HeroUpgradeRules::coveredPercent(int exp, int level) {
    return eng::clampedInt(exp / price(level) * 100);
}

HeroUpgradeRules::Outcome HeroUpgradeRules::heroPress(int level, int exp, int cards, bool offerCard) {
    // The top level is refused before the card question, so no card is offered for an upgrade that
    // cannot happen.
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

bool HeroUpgradeRules::heroHint(int level, int exp) {
    return level <= MAX_LEVEL && exp >= price(level);
}

bool HeroUpgradeRules::skillHint(int skillLevel, int heroLevel, int exp) {
    return skillLevel < heroLevel && exp >= price(skillLevel);
}
