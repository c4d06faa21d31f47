// The run's rules that need no scene: lanes and swipes, the pool of actors,
// and the order of the battlefield patterns.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "src/battle/ActorPool.h"
#include "src/battle/BattleLanes.h"
#include "src/battle/PatternSchedule.h"

namespace {

TEST(BattleLanes, LanesLieAt300To100AndLayerTheHeroBetweenElements) {
    struct Case {
        int lane, y, heroZ, elementZ;
        float scale;
    };
    const Case cases[] = {{0, 300, 4, 3, 0.8f}, {1, 200, 6, 5, 0.85f}, {2, 100, 8, 7, 0.9f}};
    for (const Case& c : cases) {
        EXPECT_EQ(BattleLanes::elementY(c.lane), c.y) << c.lane;
        EXPECT_EQ(BattleLanes::heroZOrder(c.lane), c.heroZ) << c.lane;
        EXPECT_EQ(BattleLanes::elementZOrder(c.lane), c.elementZ) << c.lane;
        EXPECT_FLOAT_EQ(BattleLanes::heroScale(c.lane), c.scale) << c.lane;
    }
    EXPECT_EQ(BattleLanes::elementY(7), 200) << "an unknown lane is the middle one";
    // The hero is drawn in front of its own lane and the lanes above, behind the lane below.
    EXPECT_GT(BattleLanes::heroZOrder(1), BattleLanes::elementZOrder(0));
    EXPECT_GT(BattleLanes::heroZOrder(1), BattleLanes::elementZOrder(1));
    EXPECT_LT(BattleLanes::heroZOrder(1), BattleLanes::elementZOrder(2));
}

TEST(BattleLanes, SwipesBeyond24PointsMoveOneLaneAndTheEdgesHold) {
    struct Case {
        int lane, dy, after;
    };
    const Case cases[] = {
        {1, 24, 1},  {1, -24, 1}, {1, 0, 1},   {1, 25, 0},   {1, -25, 2}, {0, 25, 0},
        {0, -25, 1}, {2, 25, 1},  {2, -25, 2}, {2, -400, 2}, {0, 400, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleLanes::laneAfterSwipe(c.lane, c.dy), c.after) << "lane " << c.lane << " dy " << c.dy;
    }
    EXPECT_FALSE(BattleLanes::isSwipe(24));
    EXPECT_FALSE(BattleLanes::isSwipe(-24));
    EXPECT_TRUE(BattleLanes::isSwipe(25));
    EXPECT_TRUE(BattleLanes::isSwipe(-25));
}

TEST(ActorPool, HandsOutTheFirstHiddenMemberOfARangeAndParksAt2000Left) {
    std::vector<eng::Node*> nodes;
    ActorPool<eng::Node, 4> pool;
    for (eng::Node*& member : pool) {
        member = eng::Node::create();
        member->retain();
        nodes.push_back(member);
    }
    EXPECT_EQ(pool.firstIdle(), nullptr) << "every member is out";
    for (eng::Node* member : pool) member->setVisible(false);
    EXPECT_EQ(pool.firstIdle(), pool[0]);
    pool[0]->setVisible(true);
    EXPECT_EQ(pool.firstIdle(), pool[1]);
    EXPECT_EQ(pool.firstIdle(2, 4), pool[2]) << "only the asked range";
    pool[2]->setVisible(true);
    pool[3]->setVisible(true);
    EXPECT_EQ(pool.firstIdle(2, 4), nullptr) << "a busy range gives nothing, the rest is not tried";

    EXPECT_EQ(pool.firstParked(), nullptr);
    pool[3]->setPosition(eng::Vec2(-2000.4f, 50));
    EXPECT_EQ(pool.firstParked(), pool[3]) << "parked is x truncating to -2000";
    parkActor(pool[1]);
    EXPECT_EQ(pool.firstParked(), pool[1]);
    EXPECT_FALSE(pool[1]->isVisible());
    EXPECT_FLOAT_EQ(pool[1]->getPositionY(), 0);
    for (eng::Node* n : nodes) n->release();
}

// Draws handed out in order, as the 48-bit generator would give them.
std::vector<double> draws;
std::size_t nextDraw = 0;
double scripted() {
    return draws[nextDraw++ % draws.size()];
}
void script(std::vector<double> values) {
    draws = std::move(values);
    nextDraw = 0;
}

TEST(PatternSchedule, NormalPatternsComeFromTheirGroupOfFive) {
    struct Case {
        int group, stage;
        std::vector<double> draws;
        int pattern;
    };
    const Case cases[] = {
        {1, 0, {0.1, 0.5}, 2},                             // draws 0 then 2 differ: the second one counts
        {2, 0, {0.9, 0.1}, 5},                             // 4 then 0
        {3, 0, {0.3, 0.3, 0.99}, 14},                      // a tie takes a third draw
        {4, 10, {0.0, 0.4}, 17},      {1, 3, {0.5}, 33},   // group 1 in stages 3-6 is a rest pattern
        {1, 6, {0.99}, 34},           {1, 7, {0.0, 0.2}, 1}, {0, 0, {0.5}, 0}, {5, 0, {0.5}, 0},
    };
    for (const Case& c : cases) {
        script(c.draws);
        EXPECT_EQ(PatternSchedule::normalPattern(c.group, c.stage, scripted), c.pattern)
            << "group " << c.group << " stage " << c.stage;
    }
}

TEST(PatternSchedule, NormalAndRestPatternsAlternateAndGuidesAndFeverHaveTheirOwn) {
    struct Case {
        int finished, guideMode;
        bool fever;
        int stage, difficulty;
        double draw;
        int pattern, step;
    };
    const Case cases[] = {
        {3, 1, false, 0, 1, 0.5, 23, 0},   // a guided tutorial repeats pattern 23
        {21, 2, true, 1, 1, 0.5, 23, 0},
        {5, 0, true, 0, 2, 0.0, 23, 0},   // fever: 23-26
        {5, 0, true, 0, 2, 0.99, 26, 0},
        {25, 0, false, 0, 2, 0.0, 5, 0},     // after a tutorial or fever pattern: a
                                             // normal one
        {33, 0, false, 9, 3, 0.0, 10, 0},    // after a rest pattern: a normal one
        {4, 0, false, 0, 1, 0.0, 27, 0},     // after a normal pattern: a rest pattern
        {4, 0, false, 0, 2, 0.99, 31, 20},   // ... started part-way by difficulty
        {4, 0, false, 7, 3, 0.5, 29, 30},
        {4, 0, false, 8, 4, 0.5, 29, 40},
        {4, 0, false, 8, 9, 0.5, 29, 0},
        {4, 0, false, 2, 2, 0.0, 32, 0},   // stages 2-6 rest on 32-34 from the start
        {4, 0, false, 6, 4, 0.99, 34, 0},
    };
    for (const Case& c : cases) {
        script({c.draw});
        const PatternSchedule::Next next =
            PatternSchedule::next(c.finished, c.guideMode, c.fever, c.stage, c.difficulty, scripted);
        EXPECT_EQ(next.pattern, c.pattern) << "after " << c.finished << " stage " << c.stage;
        EXPECT_EQ(next.step, c.step) << "after " << c.finished << " stage " << c.stage;
    }
    script({0.0});
    EXPECT_EQ(PatternSchedule::feverPattern(scripted), 21);
    script({0.99});
    EXPECT_EQ(PatternSchedule::feverPattern(scripted), 24);
}

TEST(PatternSchedule, LibraryDrawsStayInsideZeroToOne) {
    srand48(7);
    for (int i = 0; i < 1000; ++i) {
        const double r = PatternSchedule::libraryDraw();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

}   // namespace
