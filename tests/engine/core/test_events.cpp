/*
 * Sends touches, keys and custom events straight to the dispatcher and checks which listeners hear
 * them and in what order. Listeners on nodes are asked in reverse drawing order, topmost first,
 * and that order is known once a frame has been drawn, which is why tests with several nodes step
 * before touching. A listener that returns true from its began call-back claims the touch and gets
 * the later phases. The call-backs append to one shared list, so a single comparison covers both
 * order and absence.
 */
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

class EventsTest : public EngineTest {
protected:
    std::vector<std::string> seen;
    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    // A listener on `node` that records "<name> began/moved/ended/cancelled".
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value because the call-back outlives this call.
        l->onTouchBegan = [this, name, claim](Touch*) {
            seen.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { seen.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*) { seen.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*) { seen.push_back(name + " cancelled"); };
        // With a null node the listener is left unregistered, for the caller to add with a fixed
        // priority.
        if (node) dispatcher()->addNodeListener(l, node);
        return l;
    }
    void touch() {
        dispatcher()->touchBegan(0, Vec2(10, 10));
        dispatcher()->touchMoved(0, Vec2(12, 10));
        dispatcher()->touchEnded(0, Vec2(14, 10));
    }
};

TEST_F(EventsTest, SwallowedClaimNeverReachesTheLowerListener) {
    Node* lower = addNode();
    Node* upper = addNode();   // added later: drawn on top
    // The lower listener would claim too, so its silence comes from the swallowing above it.
    listen(lower, "lower", true, false);
    listen(upper, "upper", true, true);
    step(1);   // draw once so the drawing order is known
    touch();
    EXPECT_EQ(seen, (std::vector<std::string>{"upper began", "upper moved", "upper ended"}));
}

TEST_F(EventsTest, WithoutSwallowingBothClaimAndOnlyClaimersGetTheRest) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    listen(a, "a", true, false);
    listen(b, "b", false, false);
    listen(c, "c", true, false);
    step(1);
    touch();
    // The node added last is drawn on top and asked first. b is asked but declines, so it gets
    // neither the move nor the end.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"c began", "b began", "a began", "c moved", "a moved", "c ended", "a ended"}));
}

TEST_F(EventsTest, OrderFollowsDrawingNotRegistration) {
    Node* top = addNode();
    top->setLocalZOrder(5);
    Node* child = Node::create();
    top->addChild(child, -1);   // drawn before its parent
    Node* bottom = addNode();
    listen(bottom, "bottom", false, false);
    listen(child, "child", false, false);
    listen(top, "top", false, false);
    auto* fixedFirst = listen(nullptr, "fixed-1", false, false);
    dispatcher()->addFixedListener(fixedFirst, -1);
    auto* fixedLast = listen(nullptr, "fixed+1", false, false);
    dispatcher()->addFixedListener(fixedLast, 1);
    step(1);
    // Drawing order is bottom, child, top: z-order 5 puts top over the later bottom, and -1 puts
    // the child beneath its parent. Touches go the other way. Fixed priorities frame the nodes,
    // negative before and positive after, and as no listener claims, all five are asked.
    dispatcher()->touchBegan(0, Vec2());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"fixed-1 began", "top began", "child began", "bottom began", "fixed+1 began"}));
}

TEST_F(EventsTest, HiddenPausedAndDetachedNodesAreSkipped) {
    Node* hiddenParent = addNode();
    Node* insideHidden = Node::create();
    hiddenParent->addChild(insideHidden);
    hiddenParent->setVisible(false);
    Node* paused = addNode();
    paused->pause();
    Node* detached = Node::create();
    // Without a parent the node would be freed at the end of the step below; the release at the
    // end of the test balances this.
    detached->retain();
    listen(insideHidden, "hidden", true, true);
    listen(paused, "paused", true, true);
    listen(detached, "detached", true, true);
    Node* live = addNode();
    // Asked first, as the node on top, but it neither claims nor swallows, so the touch would go
    // on to the other three if they weren't skipped.
    listen(live, "live", false, false);
    step(1);
    dispatcher()->touchBegan(0, Vec2());
    EXPECT_EQ(seen, (std::vector<std::string>{"live began"}));
    detached->release();
}

TEST_F(EventsTest, CleanupRemovesTheNodesListeners) {
    Node* node = addNode();
    auto* l = listen(node, "gone", true, true);
    // Cleanup makes the dispatcher let go of the listener; this reference keeps it alive for the
    // check that its node pointer was cleared.
    l->retain();
    node->removeFromParentAndCleanup(true);
    step(1);
    touch();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(l->getSceneGraphNode(), nullptr);
    l->release();
}

TEST_F(EventsTest, ClaimerRemovedMidTouchGetsNoMore) {
    Node* node = addNode();
    auto* l = listen(node, "n", true, true);
    step(1);
    dispatcher()->touchBegan(0, Vec2());
    // Removal in mid-touch is silent: the expected list has no cancelled entry either.
    dispatcher()->removeEventListener(l);
    dispatcher()->touchEnded(0, Vec2());
    EXPECT_EQ(seen, (std::vector<std::string>{"n began"}));
}

TEST_F(EventsTest, AddingAndRemovingDuringDispatchIsSafe) {
    Node* a = addNode();
    Node* b = addNode();
    auto* lowerListener = listen(a, "a", true, false);
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        seen.push_back("b began");
        dispatcher()->removeEventListener(lowerListener);   // not yet reached in this dispatch
        // The next line still uses this lambda's captures, so the listener must stay alive until
        // its call-back returns, although it has just been removed.
        dispatcher()->removeEventListener(l);               // itself, while running
        listen(b, "new", true, false);                      // joins from the next touch on
        return true;
    };
    dispatcher()->addNodeListener(l, b);
    step(1);
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchEnded(0, Vec2());
    step(1);
    dispatcher()->touchBegan(0, Vec2());
    EXPECT_EQ(seen, (std::vector<std::string>{"b began", "new began"}));
}

TEST_F(EventsTest, TouchLocationsAndDelta) {
    Node* node = addNode();
    Vec2 start, previous, delta;
    auto* l = TouchListener::create();
    // Has to claim, or the moves would not be delivered.
    l->onTouchBegan = [](Touch*) { return true; };
    l->onTouchMoved = [&](Touch* t) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        delta = t->getDelta();
    };
    dispatcher()->addNodeListener(l, node);
    dispatcher()->touchBegan(3, Vec2(1, 2));
    dispatcher()->touchMoved(3, Vec2(4, 6));
    dispatcher()->touchMoved(3, Vec2(5, 9));
    EXPECT_EQ(start, Vec2(1, 2));
    EXPECT_EQ(previous, Vec2(4, 6));
    // The call-back overwrites its results on each move, so the last one counts: (5, 9) - (4, 6) =
    // (1, 3), measured from the previous point and not from the start.
    EXPECT_EQ(delta, Vec2(1, 3));
}

TEST_F(EventsTest, CustomAndKeyboardEvents) {
    int payload = 42, got = 0, calls = 0;
    auto* custom = dispatcher()->addCustomListener(EVENT_COME_TO_FOREGROUND, [&](CustomEvent* e) {
        ++calls;
        // The payload travels as an untyped pointer, so the cast must match what the sender
        // passed, here the address of an int.
        got = *static_cast<int*>(e->getUserData());
    });
    // Adds 100 so that a call under the wrong event name could not be mistaken for the expected
    // single one.
    dispatcher()->addCustomListener("other", [&](CustomEvent*) { calls += 100; });
    dispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND, &payload);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, 42);
    dispatcher()->removeEventListener(custom);
    dispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND, &payload);
    EXPECT_EQ(calls, 1);

    std::vector<KeyCode> keys;
    auto* keyboard = KeyListener::create();
    keyboard->onKeyPressed = [&](KeyCode k) { keys.push_back(k); };
    dispatcher()->addNodeListener(keyboard, addNode());
    dispatcher()->keyPressed(KeyCode::SPACE);
    dispatcher()->keyReleased(KeyCode::SPACE);
    // No release call-back is set, so letting go of the key adds nothing.
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::SPACE}));
}

}   // namespace
