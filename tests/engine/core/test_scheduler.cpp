/*
 * Pins down the frame on which a scheduled callback runs. The tests attach timers, move the clock
 * with step in frames of 0.02 s, and compare frame numbers or call counts with values worked out
 * by hand. Some change the timers while the scheduler is busy, from inside a callback or through a
 * node freed by a removal. Others check that pausing, staying outside the scene and cleanup hold
 * calls back without losing or adding any.
 */
#include <memory>
#include <vector>

#include "engine/core/Scheduler.h"
#include "tests/engine/core/EngineFixture.h"

using eng::Node;
using eng::Scheduler;

namespace {

struct TimerCase {
    const char* name;
    float interval;
    // Calls after the first, so 2 gives three in all.
    unsigned repeat;
    // When above 0, the wait before the first call in place of the interval: 0.06 s and then 0.1 s
    // gives frames 3 and 8.
    float delay;
    std::vector<int> steps;   // steps (1 = the first frame after scheduling) that call back, within 20
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimerCase; a failure then shows the case's name instead of raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

// EngineTest is already a test fixture, so only the parameter interface is mixed in.
class TimerFrames : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFrames, FireOnTheFramesTheirTimeReaches) {
    const TimerCase& c = GetParam();
    Node* node = addNode();
    const uint64_t start = frame();
    std::vector<int> calls;
    addTimer(
        node, "t", [&](float) { calls.push_back(int(frame() - start)); }, c.interval, c.repeat, c.delay);
    step(20);
    EXPECT_EQ(calls, c.steps);
}

// An interval of 0.05 s is 2.5 frames: the call on frame 3 comes 0.01 s late, which is taken off
// the next wait, giving 5, then 8. Intervals shorter than a frame are not caught up, or 0.005 s
// would make its three calls on frame 1. The last argument turns the names into test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFrames,
    ::testing::Values(
        TimerCase{"every_frame", 0, Scheduler::REPEAT_FOREVER, 0, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                   11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        TimerCase{"tenth_of_a_second", 0.1f, Scheduler::REPEAT_FOREVER, 0, {5, 10, 15, 20}},
        TimerCase{"remainder_carried", 0.05f, Scheduler::REPEAT_FOREVER, 0, {3, 5, 8, 10, 13, 15, 18, 20}},
        TimerCase{"repeat_two_means_three_calls", 0.1f, 2, 0, {5, 10, 15}},
        TimerCase{"delay_then_interval", 0.1f, 1, 0.06f, {3, 8}}, TimerCase{"one_shot", 0, 0, 0.1f, {5}},
        TimerCase{"one_shot_without_delay", 0, 0, 0, {1}},
        TimerCase{"shorter_than_a_frame_fires_once_per_frame", 0.005f, 2, 0, {1, 2, 3}}),
    [](const auto& p) { return std::string(p.param.name); });

using SchedulerTest = EngineTest;

// The hub's stamina clock counts 600 one-second ticks per point: every tick
// must land on its frame, however long the timer has run.
TEST_F(SchedulerTest, LongRunningTimersKeepToTheirFrames) {
    Node* node = addNode();
    const uint64_t start = frame();
    int calls = 0, late = 0;
    addTimer(
        node, "clock",
        [&](float) {
            ++calls;
            // Call k belongs on frame start + 50k. Counting the misses keeps one drift from
            // printing hundreds of failures.
            if (frame() - start != uint64_t(calls) * 50) ++late;
        },
        1.0f);
    step(50 * 1300);
    EXPECT_EQ(calls, 1300);
    EXPECT_EQ(late, 0);
}

TEST_F(SchedulerTest, UnschedulingInsideCallbacks) {
    Node* node = addNode();
    int selfCalls = 0, victimCalls = 0;
    addTimer(
        node, "self",
        [&](float) {
            // The timer drops itself during its own third call, which must still finish and be the
            // last.
            if (++selfCalls == 3) removeTimer(node, "self");
        },
        0);
    // Scheduled after "killer", so it would run later in the same frame.
    addTimer(
        node, "killer", [&](float) { removeTimer(node, "victim"); }, 0.04f, 0);
    addTimer(
        node, "victim", [&](float) { ++victimCalls; }, 0);
    step(10);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(victimCalls, 1);   // frame 1 only; on frame 2 the killer ran first
    EXPECT_FALSE(hasTimer(node, "self"));
    EXPECT_FALSE(hasTimer(node, "victim"));
}

TEST_F(SchedulerTest, TimersScheduledInsideACallbackStartNextFrame) {
    Node* node = addNode();
    std::vector<uint64_t> inner;
    addOneShot(
        node, "outer",
        [&](float) {
            // Outer runs on start + 1. A timer added there must not join the pass under way, so
            // its two calls come on the next two frames.
            addTimer(
                node, "inner", [&](float) { inner.push_back(frame()); }, 0, 1);
        },
        0);
    const uint64_t start = frame();
    step(4);
    EXPECT_EQ(inner, (std::vector<uint64_t>{start + 2, start + 3}));
}

TEST_F(SchedulerTest, OneShotMayRescheduleItsOwnKey) {
    Node* node = addNode();
    int calls = 0;
    // The lambda names itself, so it needs a declared std::function to capture by reference.
    // Ending the spent one-shot must not take along the new timer under the same key, or calls
    // would stay at 1.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) addOneShot(node, "again", again, 0.04f);
    };
    addOneShot(node, "again", again, 0.04f);
    step(20);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTime) {
    Node* node = addNode();
    std::vector<uint64_t> calls;
    addTimer(
        node, "t", [&](float) { calls.push_back(frame()); }, 0.1f);
    const uint64_t start = frame();
    step(3);
    node->pause();
    step(10);
    EXPECT_TRUE(calls.empty());
    node->resume();
    step(2);   // 3 + 2 steps of running time
    // The 0.1 s needs five running steps, and the ten paused ones only push the call back: 3 + 10
    // + 2 = 15.
    EXPECT_EQ(calls, (std::vector<uint64_t>{start + 15}));
}

TEST_F(SchedulerTest, PausedDirectorRunsNoTimersOrUpdates) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* node = new Counter();
    node->autorelease();
    scene->addChild(node);
    node->scheduleUpdate();
    int timer = 0;
    addTimer(
        node, "t", [&](float) { ++timer; }, 0);
    step(2);
    director->pause();
    step(5);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(timer, 2);
    director->resume();
    step(1);
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(timer, 3);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    Scheduler* s = director->getScheduler();
    std::vector<std::string> order;
    // Only the addresses matter: they serve as three separate targets.
    int a, b, c;
    s->schedule([&](float) { order.push_back("timer"); }, &a, 0, 0, 0, false, "t");
    s->scheduleUpdate([&](float) { order.push_back("late"); }, &b, 5, false);
    s->scheduleUpdate([&](float) { order.push_back("early"); }, &c, -5, false);
    step(1);
    // The timer was scheduled first and still runs last; among updates the lower priority number
    // goes first.
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "timer"}));
}

TEST_F(SchedulerTest, NodesOutsideARunningSceneWaitUntilEntered) {
    Node* node = Node::create();
    // Without this reference the node could be freed with the frame pool during the steps, before
    // the scene takes hold of it.
    node->retain();
    int calls = 0;
    addTimer(
        node, "t", [&](float) { ++calls; }, 0);
    step(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    node->release();
    step(3);
    // Three calls, not six: the steps before entering are not made up.
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, CleanupCancelsTimers) {
    Node* node = addNode();
    int calls = 0;
    addTimer(
        node, "t", [&](float) { ++calls; }, 0);
    step(1);
    node->removeFromParentAndCleanup(true);
    step(3);
    EXPECT_EQ(calls, 1);
}

// A layout animation's timer owns its widgets: dropping the timer frees them,
// and each freed widget unschedules its own timers while the drop is under way.
TEST_F(SchedulerTest, DroppingATimerMayFreeANodeThatHasTimersOfItsOwn) {
    Node* held = Node::create();
    held->retain();
    eng::FrameReleasePool::current().drain();   // the timer's reference is the last one
    addTimer(
        held, "a", [](float) {}, 0);
    addTimer(
        held, "b", [](float) {}, 0);
    Node* owner = addNode();
    int otherCalls = 0;
    addTimer(
        owner, "other", [&](float) { ++otherCalls; }, 0);
    // The shared pointer takes over the reference from retain and gives it back when its last copy
    // goes.
    std::shared_ptr<Node> keep(held, [](Node* n) { n->release(); });
    addTimer(
        owner, "holder", [keep](float) {}, 0);
    keep.reset();
    // The lambda's copy is the last one, so this frees held in the middle of the removal, and with
    // it timers a and b. The other timer's two calls show that the scheduler's lists survive that.
    removeTimer(owner, "holder");
    EXPECT_FALSE(hasTimer(owner, "holder"));
    step(2);
    EXPECT_EQ(otherCalls, 2);
}

}   // namespace
