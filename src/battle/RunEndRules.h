#pragma once
// The rules of a run's end that need no scene: when a stage counts as passed,
// how the world slows to a stop, what a run earns, and how its numbers move
// the achievements. The run and its result screen apply them.
#include "src/data/TableRecords.h"

class RunEndRules {
public:
    // What the run has done so far, as the pass conditions see it.
    struct Tally {
        int distance = 0;
        int killCount = 0;
        int runSeconds = 0;
        int coinCount = 0;
        bool bossDead = false;
        bool sprintItemOn = false;   // the starting sprint is still running
    };
    // Whether the stage's goal (its pass type and that type's goal column) is met.
    // Unknown pass types and type 5 never pass.
    static bool stagePassed(const _StageInfo& stage, const Tally& tally);

    // One 0.1-second step of the slowing down: the speed drops by 2, and a speed
    // that was already below 3 becomes 0, which stops the world.
    struct Slowdown {
        int speed = 0;
        bool stopped = false;
    };
    static Slowdown slowDown(int speed);

    enum class Outcome { WON, LOST, ENDLESS_END };
    struct Reward {
        int money = 0;
        int experience = 0;
    };
    // Money from the score (plus 15 for a win), experience from the score and
    // the hit points (those left after a win, the roster's after an endless
    // run), both raised by their gem percentages. A lost stage earns nothing.
    static Reward reward(Outcome outcome, float score, float heroHpLeft, int rosterHp, int moneyGemPercent,
                         int experienceGemPercent);

    // How one achievement of the given kind takes a finished run.
    struct AchievementChange {
        enum class Op { NONE, SET, ADD };
        Op op = Op::NONE;
        int value = 0;
    };
    static AchievementChange achievementChange(int kind, int distance, int money, float score, bool endless);
};
