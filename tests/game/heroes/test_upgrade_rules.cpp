// What an upgrade costs and when it is allowed, as pure rules.
#include <gtest/gtest.h>

#include "src/heroes/HeroUpgradeRules.h"

namespace {

using Outcome = HeroUpgradeRules::Outcome;

// The price is 500 doubled once for each level above 1: level 9 gives 500 * 256 = 128000. Level 10
// still has a price although no upgrade is sold there, and the hint rule uses it.
TEST(HeroUpgradeRules, ThePriceDoublesWithEveryLevel) {
    const struct {
        int level;
        double price;
    } cases[] = {{1, 500}, {2, 1000}, {3, 2000}, {9, 128000}, {10, 256000}};
    for (const auto& c : cases) EXPECT_EQ(HeroUpgradeRules::price(c.level), c.price) << "level " << c.level;
}

TEST(HeroUpgradeRules, APressIsDecidedInTheOrderCapThenCardThenExperience) {
    // Rows that satisfy two rules at once fix the order: level 10 with a card is AT_MAX_LEVEL, and
    // a skill at the hero's level with a card is SKILL_AT_HERO.
    const struct {
        const char* what;
        bool heroMode;
        int skillLevel, heroLevel, exp, cards;
        // False stands for a press after the question was answered with no; the cards are then
        // ignored and experience decides.
        bool offerCard;
        Outcome outcome;
    } cases[] = {
        {"level 1, exactly the price", true, 1, 1, 500, 0, true, Outcome::UPGRADED},
        {"level 3, one point short", true, 1, 3, 1999, 0, true, Outcome::NOT_ENOUGH_EXP},
        {"level 9 pays 128000", true, 1, 9, 128000, 0, true, Outcome::UPGRADED},
        {"level 10 with plenty", true, 1, 10, 1000000, 0, true, Outcome::AT_MAX_LEVEL},
        {"level 10 even with a card", true, 1, 10, 0, 1, true, Outcome::AT_MAX_LEVEL},
        {"a card is asked about first", true, 1, 2, 1000000, 1, true, Outcome::ASK_CARD},
        {"after a no the card is not offered", true, 1, 2, 1000, 1, false, Outcome::UPGRADED},
        {"skill level 3 under hero level 3", false, 3, 3, 1000000, 1, true, Outcome::SKILL_AT_HERO},
        {"skill level 2 under hero level 3", false, 2, 3, 1000, 0, true, Outcome::UPGRADED},
        {"skill one point short", false, 2, 3, 999, 0, true, Outcome::NOT_ENOUGH_EXP},
        {"skill card asked about", false, 1, 5, 0, 2, true, Outcome::ASK_CARD},
    };
    for (const auto& c : cases) {
        // Hero rows carry a skill level just to fill the table; heroPress does not take one.
        const Outcome got = c.heroMode
                                ? HeroUpgradeRules::heroPress(c.heroLevel, c.exp, c.cards, c.offerCard)
                                : HeroUpgradeRules::skillPress(c.skillLevel, c.heroLevel, c.exp, c.cards, c.offerCard);
        EXPECT_EQ(got, c.outcome) << c.what;
    }
}

TEST(HeroUpgradeRules, HintsShowWhenTheExperienceCoversThePrice) {
    // The limit is inclusive: exactly the price is enough, one point less is not.
    EXPECT_TRUE(HeroUpgradeRules::heroHint(1, 500));
    EXPECT_FALSE(HeroUpgradeRules::heroHint(1, 499));
    EXPECT_TRUE(HeroUpgradeRules::heroHint(10, 256000));   // shown, although the press is refused
    // 1 << 30 is far above any price here, so it is the level that turns the hint off, not the
    // experience.
    EXPECT_FALSE(HeroUpgradeRules::heroHint(11, 1 << 30));
    EXPECT_TRUE(HeroUpgradeRules::skillHint(2, 3, 1000));
    // A skill may not pass its hero, so at equal levels no amount of experience shows the hint.
    EXPECT_FALSE(HeroUpgradeRules::skillHint(3, 3, 1 << 30));
    EXPECT_FALSE(HeroUpgradeRules::skillHint(2, 3, 999));
}

TEST(HeroUpgradeRules, TheCoveredShareIsInWholePercentAndMayPassAHundred) {
    EXPECT_EQ(HeroUpgradeRules::coveredPercent(0, 2), 0);
    EXPECT_EQ(HeroUpgradeRules::coveredPercent(250, 2), 25);
    // 1999 of 2000 is 99.95 percent; the fraction is dropped, so 100 means fully covered.
    EXPECT_EQ(HeroUpgradeRules::coveredPercent(1999, 3), 99);
    // 3500 of 1000 is not capped; the upgrade pop-up's bar has to cope with such targets.
    EXPECT_EQ(HeroUpgradeRules::coveredPercent(3500, 2), 350);
}

}   // namespace
