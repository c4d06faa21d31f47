#include "heroes/HeroUpgradeRules.h"

#include <cmath>

double HeroUpgradeRules::price(int level) { return std::ldexp(500.0, level - 1); }

int HeroUpgradeRules::coveredPercent(int exp, int level) { return static_cast<int>(exp / price(level) * 100); }

HeroUpgradeRules::Outcome HeroUpgradeRules::heroPress(int level, int exp, int cards, bool offerCard) {
    if (level >= kMaxLevel) return Outcome::AtMaxLevel;
    if (offerCard && cards >= 1) return Outcome::AskCard;
    return exp >= price(level) ? Outcome::Upgraded : Outcome::NotEnoughExp;
}

HeroUpgradeRules::Outcome HeroUpgradeRules::skillPress(int skillLevel, int heroLevel, int exp, int cards,
                                                       bool offerCard) {
    if (skillLevel >= heroLevel) return Outcome::SkillAtHero;
    if (offerCard && cards >= 1) return Outcome::AskCard;
    return exp >= price(skillLevel) ? Outcome::Upgraded : Outcome::NotEnoughExp;
}

bool HeroUpgradeRules::heroHint(int level, int exp) { return level <= kMaxLevel && exp >= price(level); }

bool HeroUpgradeRules::skillHint(int skillLevel, int heroLevel, int exp) {
    return skillLevel < heroLevel && exp >= price(skillLevel);
}
