// The end-of-run rules on their own: pass conditions by pass type, the slowing
// down, the money and experience of a finished run, and the achievement kinds.
#include <vector>

#include <gtest/gtest.h>

#include "src/battle/RunEndRules.h"

namespace {

_StageInfo stageOf(int goalType) {
    _StageInfo s;
    s.goalType = goalType;
    s.distance = 300;
    s.kills = 20;
    s.time = 90;
    s.coins = 50;
    return s;
}

TEST(RunEndRules, PassConditionsByPassType) {
    using Tally = RunEndRules::Tally;
    struct Case {
        int goalType;
        Tally tally;
        bool passed;
    };
    const Case cases[] = {
        {1, {.distance = 299}, false},
        {1, {.distance = 300}, true},
        {1, {.distance = 400, .sprintItemOn = true}, false},   // the starting sprint must end first
        {2, {.killCount = 19}, false},
        {2, {.killCount = 20, .sprintItemOn = true}, true},   // kills ignore the sprint
        {3, {.runSeconds = 90}, true},
        {3, {.runSeconds = 90, .sprintItemOn = true}, false},
        {4, {.coinCount = 49}, false},
        {4, {.coinCount = 50}, true},
        {4, {.coinCount = 50, .sprintItemOn = true}, false},
        {5, {.distance = 99999, .killCount = 9999, .runSeconds = 9999, .coinCount = 9999, .bossDead = true}, false},
        {6, {.distance = 99999}, false},
        {6, {.bossDead = true}, true},
        {0, {.distance = 99999, .bossDead = true}, false},
        {7, {.distance = 99999, .bossDead = true}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunEndRules::stagePassed(stageOf(c.goalType), c.tally), c.passed)
            << "pass type " << c.goalType << " distance " << c.tally.distance << " kills " << c.tally.killCount
            << " seconds " << c.tally.runSeconds << " coins " << c.tally.coinCount;
    }
}

TEST(RunEndRules, WorldSlowsFromFifteenToAStopInEightSteps) {
    std::vector<int> speeds;
    int speed = 15;
    bool stopped = false;
    while (!stopped) {
        RunEndRules::Slowdown s = RunEndRules::slowDown(speed);
        speed = s.speed;
        stopped = s.stopped;
        speeds.push_back(speed);
        ASSERT_LE(speeds.size(), 20u);
    }
    EXPECT_EQ(speeds, (std::vector<int>{13, 11, 9, 7, 5, 3, 1, 0}));   // 8 steps of 0.1 s
    // The slower tutorial stages: 10, 8, ... 2, 0.
    EXPECT_EQ(RunEndRules::slowDown(2).speed, 0);
    EXPECT_TRUE(RunEndRules::slowDown(2).stopped);
    EXPECT_FALSE(RunEndRules::slowDown(3).stopped);
    EXPECT_EQ(RunEndRules::slowDown(3).speed, 1);
}

TEST(RunEndRules, MoneyAndExperienceOfAFinishedRun) {
    using O = RunEndRules::Outcome;
    struct Case {
        O outcome;
        float score, hpLeft;
        int rosterHp, moneyGem, expGem;
        int money, experience;
    };
    const Case cases[] = {
        // won: score x 0.025 + 15, score x 0.35 x hit points left
        {O::WON, 1000, 3, 5, 0, 0, 40, 1050},
        {O::WON, 1000, 0.5f, 5, 0, 0, 40, 175},   // half a hit point left: a small award
        {O::WON, 39, 1, 5, 0, 0, 15, 13},         // 0.975 + 15 and 13.65 both truncate
        {O::WON, 1000, 3, 5, 10, 20, 44, 1260},   // gem percentages on top
        {O::WON, 1000, 3, 5, 3, 3, 41, 1081},     // 40 x 3 / 100 = 1 (integer division)
        // endless: no 15, the roster's hit points
        {O::ENDLESS_END, 2000, 1, 4, 0, 0, 50, 2800},
        {O::ENDLESS_END, 2000, 1, 4, 50, 50, 75, 4200},
        // lost: nothing, whatever the gems
        {O::LOST, 5000, 0, 5, 50, 50, 0, 0},
    };
    for (const Case& c : cases) {
        RunEndRules::Reward r = RunEndRules::reward(c.outcome, c.score, c.hpLeft, c.rosterHp, c.moneyGem, c.expGem);
        EXPECT_EQ(r.money, c.money) << "score " << c.score;
        EXPECT_EQ(r.experience, c.experience) << "score " << c.score;
    }
}

TEST(RunEndRules, AchievementKinds) {
    using Op = RunEndRules::AchievementChange::Op;
    struct Case {
        int kind;
        bool endless;
        Op op;
        int value;
    };
    const Case cases[] = {
        {2, false, Op::SET, 321},                                                     // distance
        {4, false, Op::SET, 44},                                                      // money of the run
        {5, false, Op::SET, 987},                                                     // score, truncated
        {7, false, Op::ADD, 44},  {9, true, Op::ADD, 321}, {10, false, Op::ADD, 1},   // stages played
        {10, true, Op::NONE, 0},                                                      // but not endless runs
        {1, false, Op::NONE, 0},  {6, false, Op::NONE, 0},
    };
    for (const Case& c : cases) {
        RunEndRules::AchievementChange a = RunEndRules::achievementChange(c.kind, 321, 44, 987.5f, c.endless);
        EXPECT_EQ(a.op, c.op) << "kind " << c.kind;
        EXPECT_EQ(a.value, c.value) << "kind " << c.kind;
    }
}

}   // namespace
