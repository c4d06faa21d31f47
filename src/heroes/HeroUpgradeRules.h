#pragma once
// What a hero or skill upgrade costs and when it is allowed. Experience pays
// for both: the next level costs 500 × 2^(L − 1) points, L being the level now.
// A hero stops at level 10; a skill stays below its hero's level. A max-level
// card, when the player holds one, is offered before experience is spent.

class HeroUpgradeRules {
public:
    static constexpr int MAX_LEVEL = 10;

    enum class Outcome {
        UPGRADED,        // experience spent, one level up
        ASK_CARD,        // the player holds a max-level card: ask first
        AT_MAX_LEVEL,    // hero mode: level 10 already
        SKILL_AT_HERO,   // skill mode: the skill level has reached the hero's
        NOT_ENOUGH_EXP,
    };

    // In double precision, as the experience is compared with it.
    static double price(int level);
    // The share of the price the experience covers, in whole percent (may pass 100).
    static int coveredPercent(int exp, int level);

    // Pressing the upgrade button; `offerCard` is false on the path that
    // follows a "no" to the card question.
    static Outcome heroPress(int level, int exp, int cards, bool offerCard);
    static Outcome skillPress(int skillLevel, int heroLevel, int exp, int cards, bool offerCard);

    // The hint arrows. The hero hint still shows at level 10 with enough
    // experience, although the upgrade is then refused.
    static bool heroHint(int level, int exp);
    static bool skillHint(int skillLevel, int heroLevel, int exp);
};
