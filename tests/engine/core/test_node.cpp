/*
 * Checks how nodes in a tree order, place, tint, find and run one another, and how their timers,
 * actions and touch listeners follow them. Small trees hang under the fixture's scene, because a
 * node runs only while it is part of the running scene. Tests that need time move it by hand with
 * step, in frames of 0.02 s, so five steps make up a 0.1 s interval. Turned and scaled points are
 * compared through near, since floats seldom come out exact.
 */
#include <cmath>

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

using NodeTest = EngineTest;

::testing::AssertionResult near(const Vec2& a, const Vec2& b) {
    // The tolerance is strict and holds for each axis on its own. A failure carries both points,
    // which a plain bool inside EXPECT_TRUE could not show.
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

TEST_F(NodeTest, ChildrenSortByZThenInsertion) {
    Node* parent = addNode();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -2);
    // Lower z comes first and equal z keeps the order of arrival: a and c both have 1, and a was
    // added earlier.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    a->setLocalZOrder(1);   // re-set: goes behind its equals
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, c, a}));
}

TEST_F(NodeTest, TransformsAndConversions) {
    Node* parent = addNode();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90);   // clockwise
    // A position places the anchor, so local (5, 10) lies at the parent's (10, 0), which scale 2
    // and the offset turn into (100 + 20, 50). The top centre is 10 above the anchor; the
    // clockwise quarter turn makes that 10 to the right, 20 after scaling, hence x 140.
    parent->addChild(child);
    // The child's centre sits at parent (10, 0) -> world (120, 50).
    EXPECT_TRUE(near(child->convertToWorldSpace(Vec2(5, 10)), Vec2(120, 50)));
    // Its local top centre turns to the right on screen.
    EXPECT_TRUE(near(child->convertToWorldSpace(Vec2(5, 20)), Vec2(140, 50)));
    EXPECT_TRUE(near(child->convertToNodeSpace(Vec2(140, 50)), Vec2(5, 20)));
    // The AR variants measure from the anchor instead of the bottom left corner, so their (0, 0)
    // is local (5, 10).
    EXPECT_TRUE(near(child->convertToNodeSpaceAR(Vec2(120, 50)), Vec2(0, 0)));
    EXPECT_TRUE(near(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 50)));
    // The box is in the parent's space, so the parent's own scale and position stay out of it.
    const Rect box = child->getBoundingBox();   // turned: 20 wide, 10 high around (10, 0)
    EXPECT_TRUE(near(box.origin, Vec2(0, -5)));
    EXPECT_TRUE(near(Vec2(box.size.width, box.size.height), Vec2(20, 10)));
}

TEST_F(NodeTest, NegativeScaleFlipsAndLayersIgnoreTheirAnchor) {
    Node* n = addNode();
    n->setContentSize(Size(10, 10));
    n->setScaleX(-1);
    EXPECT_TRUE(near(n->convertToWorldSpace(Vec2(10, 0)), Vec2(-10, 0)));
    Layer* layer = Layer::create();
    layer->setPosition(5, 5);
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Size(960, 540));
    // A nonzero anchor that counted would shift the layer's corner off (5, 5) by a share of its
    // 960 x 540 size.
    EXPECT_TRUE(near(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(5, 5)));
}

TEST_F(NodeTest, CascadeOpacityAndColour) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);   // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is 64.25, shown as 64. Switching the cascade on has to reach children that
    // are already attached.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor(Rgb{255, 0, 128});
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Rgb{255, 0, 128}));
    child->removeFromParent();
    // The product was for display only: without its parent the child shows its own 128 again.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EnterExitFollowTheRunningScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getScene(), scene);
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, LookupByTagNameAndDepthFirst) {
    Node* a = Node::create();
    scene->addChild(a, 0, 7);
    Node* deep = Node::create();
    deep->setName("deep");
    a->addChild(deep);
    Node* named = Node::create();
    scene->addChild(named, 0, "deep");
    EXPECT_EQ(scene->getChildByTag(7), a);
    EXPECT_EQ(scene->getChildByName("deep"), named);   // direct children only
    Node* first = nullptr;
    // Returning true stops the walk. If it went on, named would overwrite first, so the check
    // below proves both that a's subtree comes before a's sibling and that the walk ends early.
    scene->enumerateChildren([&](Node* n) {
        if (n->getName() == "deep") first = n;
        return first != nullptr;
    });
    EXPECT_EQ(first, deep);
    scene->removeChildByTag(7);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// A timer is named by its member function: scheduling it again retimes the
// one timer, and an override reached through the base or the derived class is
// the same timer.
TEST_F(NodeTest, MemberFunctionTimersAreNamedByTheirFunction) {
    struct Base : Node {
        int ticks = 0, closes = 0;
        void tick(float) { ++ticks; }
        virtual void close(float) { ++closes; }
    };
    struct Derived : Base {
        void close(float) override { closes += 10; }
    };
    auto* t = new Derived();
    t->autorelease();
    scene->addChild(t);
    t->schedule(&Base::tick, 0);
    t->schedule(&Base::tick, 0.1f);   // the same timer, now every tenth of a second
    EXPECT_TRUE(t->isScheduled(&Base::tick));
    step(5);
    // A second timer, or one still on interval 0, would have counted at least 5 by now.
    EXPECT_EQ(t->ticks, 1);
    t->unschedule(&Base::tick);
    EXPECT_FALSE(t->isScheduled(&Base::tick));
    step(10);
    EXPECT_EQ(t->ticks, 1);

    t->scheduleOnce(&Base::close, 0.04f);
    EXPECT_TRUE(t->isScheduled(&Derived::close));
    t->scheduleOnce(&Derived::close, 0.04f);
    step(5);
    // Two separate one-shots would add up to 20, and a call that missed the override would add 1
    // instead of 10.
    EXPECT_EQ(t->closes, 10);   // one timer, calling the override once
    EXPECT_FALSE(t->isScheduled(&Base::close));
}

// One pause for a node: its timers, actions and touch listeners stop and go on
// together, including a listener it gets while paused.
TEST_F(NodeTest, PauseStopsTimersActionsAndListenersTogether) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    auto* t = new Ticker();
    t->autorelease();
    scene->addChild(t);
    t->schedule(&Ticker::tick);
    t->runAction(RepeatForever::create(MoveBy::create(1, Vec2(50, 0))));
    t->pause();
    int touches = 0;
    auto* listener = TouchListener::create();
    // The count is above 0 once incremented, so the lambda both records the touch and claims it.
    listener->onTouchBegan = [&](Touch*) { return ++touches > 0; };
    director->getEventDispatcher()->addNodeListener(listener, t);
    step(5);
    director->getEventDispatcher()->touchBegan(0, Vec2());
    director->getEventDispatcher()->touchEnded(0, Vec2());
    EXPECT_EQ(t->ticks, 0);
    EXPECT_EQ(t->getPositionX(), 0);
    EXPECT_EQ(touches, 0);
    t->resume();
    step(5);
    director->getEventDispatcher()->touchBegan(0, Vec2());
    director->getEventDispatcher()->touchEnded(0, Vec2());
    // Exactly 5: the frames spent paused are not made up after the resume.
    EXPECT_EQ(t->ticks, 5);
    EXPECT_GT(t->getPositionX(), 0);
    EXPECT_EQ(touches, 1);
}

}   // namespace
