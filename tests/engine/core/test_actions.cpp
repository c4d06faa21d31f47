/*
 * Steps actions on a node one frame at a time and checks the value they end on and the frame in
 * which they end. A step is worth 0.02 s, so a duration d is done on step ceil(d / 0.02). A table
 * of cases runs through one parameterised body; the separate tests after it cover order within a
 * frame, leftover time, pausing, and stopping or removal while an action is running.
 */
#include <functional>
#include <vector>

#include "engine/core/Actions.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

// One row of the table. Its functions capture nothing and are handed the node, because the rows
// are built before a fixture or a node exists.
struct EndCase {
    const char* name;
    // May be null. Runs after the common start values are set, so a row can override one: FadeIn
    // lowers the opacity from 200 to 0 first.
    std::function<void(Node*)> setUp;
    std::function<TimedAction*()> make;
    int steps;   // the step on which the action is done
    std::function<void(Node*)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EndCase.
// Without it a failing row is printed as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionEnds : public EngineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEnds, OnItsExactValueOnTheRightStep) {
    const EndCase& c = GetParam();
    Node* node = addNode();
    // 1.3, 2.9 and 0.3 have no exact float form, so an action that merely summed small increments
    // could miss its end by a rounding error and fail the exact comparisons. The position must
    // agree with START below.
    node->setPosition(1.3f, 2.9f);
    node->setScale(0.3f);
    node->setRotation(11);
    node->setOpacity(200);
    if (c.setUp) c.setUp(node);
    node->runAction(c.make());
    int steps = 0;
    // The bound turns an action that never finishes into a wrong count instead of an endless loop.
    while (node->getNumberOfRunningActions() > 0 && steps < 1000) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, c.steps);
    c.check(node);
}

const Vec2 START(1.3f, 2.9f);

// The last argument names each test after its row, so names must be unique and hold only letters,
// digits or underscores. Angles are expected unwrapped: RotateBy ends at 11 - 725 = -714.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionEnds,
    ::testing::Values(
        EndCase{"MoveTo", nullptr, [] { return MoveTo::create(0.1f, Vec2(33.3f, -7.7f)); }, 5,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(33.3f, -7.7f)); }},
        EndCase{"MoveBy", nullptr, [] { return MoveBy::create(0.13f, Vec2(10.1f, 0.7f)); }, 7,
                [](Node* n) { EXPECT_EQ(n->getPosition(), START + Vec2(10.1f, 0.7f)); }},
        EndCase{"JumpTo", nullptr, [] { return JumpTo::create(0.3f, Vec2(50, 20), 30, 2); }, 15,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 20)); }},
        EndCase{"JumpBy", nullptr, [] { return JumpBy::create(0.3f, Vec2(-5.5f, 3), 30, 3); }, 15,
                [](Node* n) { EXPECT_EQ(n->getPosition(), START + Vec2(-5.5f, 3)); }},
        EndCase{"ScaleTo", nullptr, [] { return ScaleTo::create(0.1f, 1.7f, -0.9f); }, 5,
                [](Node* n) {
                    EXPECT_EQ(n->getScaleX(), 1.7f);
                    EXPECT_EQ(n->getScaleY(), -0.9f);
                }},
        EndCase{"ScaleBy", nullptr, [] { return ScaleBy::create(0.1f, 3); }, 5,
                [](Node* n) { EXPECT_EQ(n->getScale(), 0.3f * 3); }},
        EndCase{"RotateTo", nullptr, [] { return RotateTo::create(0.5f, 270); }, 25,
                [](Node* n) { EXPECT_EQ(n->getRotation(), 270); }},
        EndCase{"RotateBy", nullptr, [] { return RotateBy::create(0.5f, -725); }, 25,
                [](Node* n) { EXPECT_EQ(n->getRotation(), 11 - 725); }},
        EndCase{"FadeTo", nullptr, [] { return FadeTo::create(0.1f, 77); }, 5,
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        EndCase{"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.2f); }, 10,
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndCase{"FadeOut", nullptr, [] { return FadeOut::create(0.2f); }, 10,
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndCase{"TintTo", nullptr, [] { return TintTo::create(0.1f, 10, 20, 30); }, 5,
                [](Node* n) {
                    // The parentheses keep the commas inside the braces from splitting the macro's
                    // arguments.
                    EXPECT_EQ(n->getColor(), (Rgb{10, 20, 30}));
                }},
        EndCase{"Delay", nullptr, [] { return Delay::create(1); }, 50,
                [](Node* n) { EXPECT_EQ(n->getPosition(), START); }},
        EndCase{"EaseIn", nullptr, [] { return EaseIn::create(MoveTo::create(0.1f, Vec2(7.7f, 8.8f)), 2.5f); }, 5,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7.7f, 8.8f)); }},
        EndCase{"EaseOut", nullptr, [] { return EaseOut::create(ScaleTo::create(0.1f, 2.2f), 3); }, 5,
                [](Node* n) { EXPECT_EQ(n->getScale(), 2.2f); }},
        EndCase{"EaseSineInOut", nullptr, [] { return EaseSineInOut::create(RotateTo::create(0.1f, 33.3f)); }, 5,
                [](Node* n) { EXPECT_EQ(n->getRotation(), 33.3f); }},
        EndCase{"Sequence", nullptr,
                [] {
                    // The timed parts take five steps each; Hide takes no time and runs within the
                    // tenth, so it adds no step.
                    return Sequence::create(MoveTo::create(0.1f, Vec2(4, 4)), ScaleTo::create(0.1f, 2), Hide::create(),
                                            nullptr);
                },
                10,
                [](Node* n) {
                    EXPECT_EQ(n->getPosition(), Vec2(4, 4));
                    EXPECT_EQ(n->getScale(), 2);
                    EXPECT_FALSE(n->isVisible());
                }},
        EndCase{"Spawn", nullptr,
                [] { return Spawn::create(MoveTo::create(0.1f, Vec2(9, 9)), RotateBy::create(0.3f, 90)); }, 15,
                [](Node* n) {
                    // The move is done after five steps and has to hold its end while the rotation
                    // goes on to step 15, from 11 by 90 to 101.
                    EXPECT_EQ(n->getPosition(), Vec2(9, 9));
                    EXPECT_EQ(n->getRotation(), 101);
                }},
        EndCase{"Repeat", nullptr, [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 3); }, 15,
                [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 1.3f + 3); }},
        EndCase{"Place", nullptr, [] { return Place::create(Vec2(-3, 3)); }, 1,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-3, 3)); }},
        EndCase{"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, 1,
                [](Node* n) { EXPECT_TRUE(n->isVisible()); }}),
    [](const auto& p) { return std::string(p.param.name); });

using ActionTest = EngineTest;

TEST_F(ActionTest, SequenceOfMoveDelayAndCallBackCallsBackOnTheRightFrame) {
    Node* node = addNode();
    std::vector<uint64_t> calls;
    const uint64_t start = frame();
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), Delay::create(0.1f),
                                     CallBack::create([&] { calls.push_back(frame()); }), nullptr));
    step(5);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    step(15);
    // 0.1 s of moving and 0.1 s of waiting: the tenth step, the one reaching 0.2 s.
    EXPECT_EQ(calls, (std::vector<uint64_t>{start + 10}));
}

// Timers run before actions in a frame, so the new action gets its first 0.02 s at once and
// reaches 0.04 s one frame later. Had it waited a frame, the call would come at startedIn + 2.
TEST_F(ActionTest, StartedFromATimerItStepsInTheSameFrame) {
    Node* node = addNode();
    uint64_t startedIn = 0, calledIn = 0;
    addOneShot(
        node, "go",
        [&](float) {
            startedIn = frame();
            node->runAction(Sequence::create(Delay::create(0.04f), CallBack::create([&] { calledIn = frame(); })));
        },
        0.04f);
    step(10);
    EXPECT_EQ(calledIn, startedIn + 1);
}

// An action added while actions are being stepped is left out of that pass, so step 1 runs just
// the call-back. The move then covers 2 units in 0.04 s, 1 on each of steps 2 and 3.
TEST_F(ActionTest, StartedFromAnActionItFirstStepsNextFrame) {
    Node* node = addNode();
    uint64_t startedIn = 0;
    node->runAction(CallBack::create([&] {
        startedIn = frame();
        node->runAction(MoveBy::create(0.04f, Vec2(2, 0)));
    }));
    step(1);
    EXPECT_EQ(node->getPositionX(), 0);
    step(1);
    EXPECT_EQ(node->getPositionX(), 1);
    step(1);
    EXPECT_EQ(node->getPositionX(), 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The first call is due at 0.03 s but made at 0.04 s; the spare 0.01 s counts towards the second,
// due at 0.06 s on step 3. Dropping it would give steps 2, 4, 6 and so on.
TEST_F(ActionTest, RepeatForeverCarriesLeftoverTime) {
    Node* node = addNode();
    std::vector<int> calls;
    const uint64_t start = frame();
    node->runAction(RepeatForever::create(
        Sequence::create(Delay::create(0.03f), CallBack::create([&] { calls.push_back(int(frame() - start)); }))));
    step(12);
    // Call-backs at 0.03, 0.06, ...: steps ceil(t / 0.02).
    EXPECT_EQ(calls, (std::vector<int>{2, 3, 5, 6, 8, 9, 11, 12}));
}

TEST_F(ActionTest, RelativeMovesAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    node->runAction(MoveBy::create(0.1f, Vec2(0, 20)));
    step(2);
    // x goes from 4 to 104 here, and the last three steps add 6 to make 110. A move that wrote its
    // start plus its progress would lose the 100.
    node->setPosition(node->getPosition() + Vec2(100, 0));   // someone else moves it too
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20);
}

TEST_F(ActionTest, PauseStopAndTags) {
    Node* node = addNode();
    Action* tagged = MoveBy::create(0.2f, Vec2(10, 0));
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(RotateBy::create(0.2f, 20));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    step(2);
    node->pause();
    step(10);
    // The move makes 1 unit per step and had two steps before the pause; the ten paused steps add
    // nothing, now or after resuming.
    EXPECT_FLOAT_EQ(node->getPositionX(), 2);
    node->resume();
    step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedDirectorHoldsActions) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.1f, Vec2(5, 0)));
    director->pause();
    step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    // Paused time is not caught up: the move still needs its full five steps.
    director->resume();
    step(5);
    EXPECT_EQ(node->getPositionX(), 5);
}

TEST_F(ActionTest, RemoveSelfFreesTheNodeSafely) {
    bool freed = false;
    struct Watched : Node {
        bool* flag;
        explicit Watched(bool* f) : flag(f) {}
        ~Watched() override { *flag = true; }
    };
    auto* node = new Watched(&freed);
    node->autorelease();
    scene->addChild(node);
    int after = 0;
    // The delay ends on step 1, so the node is removed while its own sequence is still being
    // stepped.
    node->runAction(Sequence::create(Delay::create(0.02f), RemoveSelf::create(), MoveBy::create(0.02f, Vec2(1, 1)),
                                     CallBack::create([&] { ++after; })));
    // Never ends by itself, so removal has to stop it, or it would go on turning a freed node.
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    step(5);
    EXPECT_TRUE(freed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);   // cleanup stopped the rest of the sequence
}

TEST_F(ActionTest, StoppingInsideACallBackIsSafe) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallBack::create([&] {
                                                               ++calls;
                                                               // Stops the very sequence this call-back belongs to,
                                                               // so the stepping code has to cope with losing it
                                                               // midway and must not begin another round.
                                                               node->stopAllActions();
                                                           }),
                                                           MoveBy::create(0.1f, Vec2(1, 0)))));
    step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CloneAndReverse) {
    Node* node = addNode();
    auto* move = MoveBy::create(0.1f, Vec2(4, -2));
    node->runAction(Sequence::create(move, move->reverse(), move->clone()));
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(4, -2));
    // A move to an absolute target doesn't record where it came from, so it has no reverse and
    // gives null.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    auto* fade = FadeOut::create(0.1f)->reverse();
    node->setOpacity(0);
    node->runAction(fade);
    step(5);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, InstantsRunOncePerRound) {
    Node* node = addNode();
    int calls = 0;
    // A round lasts five steps, so three end on step 15; the 15 steps after that would expose a
    // fourth call.
    node->runAction(Repeat::create(Sequence::create(CallBack::create([&] { ++calls; }), Delay::create(0.1f)), 3));
    step(30);
    EXPECT_EQ(calls, 3);
}

}   // namespace
