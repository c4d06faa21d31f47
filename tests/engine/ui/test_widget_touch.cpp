/*
 * Sends simulated touches through the event dispatcher and checks which widgets react, in what
 * order, and how a scroll view shares a touch with the buttons inside it. addButton places a
 * button whose recorder writes lines such as "b began" to the shared events log, and drag() plays
 * a path of points that the tests then compare with the whole log. WidgetTouchTest covers plain
 * widgets; ScrollTouchTest builds on it and adds a list. Tests that send several gestures either
 * clear the log between them or expect the joined result.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/RecordingRenderer.h"

using namespace eng;
using namespace eng::ui;

namespace {

using Events = std::vector<std::string>;

class WidgetTouchTest : public UiTest {
protected:
    // An 80 x 40 button centred at (100, 100): it covers x 60-140, y 80-120.
    Button* addButton(const std::string& name, Node* parent = nullptr, Vec2 at = Vec2(100, 100)) {
        // Without a parent the button goes straight into the scene. The name matters, as the
        // recorded lines begin with it.
        Button* b = Button::create("UI/btn.png");
        b->setName(name);
        b->setPosition(at);
        (parent ? parent : scene)->addChild(b);
        record(b);
        return b;
    }
};

// The first point of a path is the press, the last is the release, and those between are moves.
// Two points therefore make a tap with no "moved" line.
struct PathCase {
    const char* what;
    std::vector<Vec2> path;
    Events expected;
};

TEST_F(WidgetTouchTest, ReleaseInsideEndsAndReleaseOutsideOnlyCancels) {
    // The button ends at x 140, so a release at 141 just misses it. Leaving the button does not
    // end the touch: in "off and back" it still gets the moves, and only the place of release
    // decides between ended and cancelled. A touch that began outside never belongs to the button,
    // even if it is released on it.
    const PathCase cases[] = {
        {"tap", {{100, 100}, {100, 100}}, {"b began", "b ended", "b click"}},
        {"drag within", {{70, 90}, {130, 110}, {135, 115}}, {"b began", "b moved", "b ended", "b click"}},
        {"dragged off", {{100, 100}, {200, 100}, {200, 100}}, {"b began", "b moved", "b cancelled"}},
        {"off and back",
         {{100, 100}, {300, 300}, {110, 100}, {110, 100}},
         {"b began", "b moved", "b moved", "b ended", "b click"}},
        {"released just outside", {{100, 100}, {141, 100}}, {"b began", "b cancelled"}},
        {"began outside", {{150, 100}, {100, 100}}, {}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        Button* b = addButton("b");
        step();
        drag(c.path);
        EXPECT_EQ(events, c.expected);
        // The next case adds its own button at the same place, so this one must not stay beneath
        // it.
        b->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HighlightFollowsTheFingerAndShowsThePressedPicture) {
    Button* b = addButton("b");
    step();
    EventDispatcher* d = director->getEventDispatcher();
    // The dispatcher is called directly because the highlight has to be read between the phases of
    // a single touch, which drag() plays in one go.
    d->touchBegan(0, Vec2(100, 100));
    EXPECT_TRUE(b->isHighlighted());
    d->touchMoved(0, Vec2(300, 100));
    // Off the button the highlight goes out, but the touch is kept, so coming back lights it
    // again.
    EXPECT_FALSE(b->isHighlighted());
    d->touchMoved(0, Vec2(100, 100));
    EXPECT_TRUE(b->isHighlighted());
    d->touchEnded(0, Vec2(100, 100));
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTouchTest, AWidgetUnderASwallowingWidgetGetsNothing) {
    Button* lower = addButton("lower");
    Button* upper = addButton("upper");   // added later: drawn on top
    step();
    drag({{100, 100}, {100, 100}});
    EXPECT_EQ(events, (Events{"upper began", "upper ended", "upper click"}));

    events.clear();
    // Without swallowing, both buttons get the touch, the upper one first in each phase. The upper
    // click comes before the lower button hears of the release.
    upper->setSwallowTouches(false);
    drag({{100, 100}, {100, 100}});
    EXPECT_EQ(events,
              (Events{"upper began", "lower began", "upper ended", "upper click", "lower ended", "lower click"}));
    (void)lower;
}

TEST_F(WidgetTouchTest, HiddenDisabledOrUntouchableWidgetsLetTheTouchThrough) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(Widget* upper, Widget* panel);
    };
    const Case cases[] = {
        {"touch disabled", [](Widget* u, Widget*) { u->setTouchEnabled(false); }},
        {"disabled", [](Widget* u, Widget*) { u->setEnabled(false); }},
        {"hidden", [](Widget* u, Widget*) { u->setVisible(false); }},
        {"parent hidden", [](Widget*, Widget* p) { p->setVisible(false); }},
        {"parent disabled", [](Widget*, Widget* p) { p->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        Button* lower = addButton("lower");
        // The panel stands between the scene and the upper button, so the last two cases can
        // change the parent while the button itself stays visible and enabled.
        Panel* panel = Panel::create();
        scene->addChild(panel);
        Button* upper = addButton("upper", panel);
        c.change(upper, panel);
        step();
        drag({{100, 100}, {100, 100}});
        // Proof that upper neither reacted nor swallowed: the button behind it gets a complete
        // tap.
        EXPECT_EQ(events, (Events{"lower began", "lower ended", "lower click"}));
        lower->removeFromParent();
        panel->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, AWidgetMovedToAnotherParentStillTakesTouches) {
    Button* b = addButton("b");
    // Leaving the parent gives up the parent's reference, which may be the last one. This extra
    // one keeps the button alive until the panel holds it, and only then is it released.
    b->retain();
    b->removeFromParentAndCleanup(true);   // cleanup drops its listener
    Panel* panel = Panel::create();
    scene->addChild(panel);
    panel->addChild(b);
    b->release();
    step();
    drag({{100, 100}, {100, 100}});
    EXPECT_EQ(events, (Events{"b began", "b ended", "b click"}));
}

TEST_F(WidgetTouchTest, BeforeItsFirstFrameAPopUpsButtonsLieAboveItsPanel) {
    Panel* popup = Panel::create();   // a swallowing full-screen panel, as pop-ups have
    popup->setName("popup");
    popup->setContentSize(Size(960, 540));
    popup->setTouchEnabled(true);
    record(popup);
    addButton("close", popup);
    scene->addChild(popup);   // no frame drawn yet
    // There is deliberately no step() before the touch, so the order cannot come from a drawn
    // frame. If the panel were asked first, it would swallow the touch and the log would start
    // with "popup began".
    EventDispatcher* d = director->getEventDispatcher();
    d->touchBegan(0, Vec2(100, 100));
    d->touchEnded(0, Vec2(100, 100));
    EXPECT_EQ(events, (Events{"close began", "close ended", "close click"}));
}

TEST_F(WidgetTouchTest, TouchSwitchedOffInsideItsOwnHandlerAndOnAgainWorks) {
    Button* b = addButton("b");
    // This handler takes the place of the one that addButton recorded with, so "b began" and "b
    // ended" are gone. The click is reported separately and still logged as "b click".
    b->setTouchHandler([&](Ref*, WidgetTouch type) {
        events.push_back(type == WidgetTouch::ENDED ? "ended" : "other");
        // Switching touch off at this point does not stop the click of the same tap, which follows
        // the handler.
        if (type == WidgetTouch::ENDED) b->setTouchEnabled(false);   // as a draw button does
    });
    step();
    drag({{100, 100}, {100, 100}});
    drag({{100, 100}, {100, 100}});   // ignored while off
    b->setTouchEnabled(true);
    b->setTouchEnabled(true);   // twice is once
    drag({{100, 100}, {100, 100}});
    // Three taps but two sets of lines: the middle one fell while touch was off, and enabling
    // twice did not double the last one.
    EXPECT_EQ(events, (Events{"other", "ended", "b click", "other", "ended", "b click"}));
}

TEST_F(WidgetTouchTest, NotBrightOnlyChangesTheLook) {
    Button* b = addButton("b");
    // Unlike setEnabled(false), which lets touches through to what lies behind, this leaves the
    // button fully working.
    b->setBright(false);
    step();
    drag({{100, 100}, {100, 100}});
    EXPECT_EQ(events, (Events{"b began", "b ended", "b click"}));
}

TEST_F(WidgetTouchTest, AHandlerMayRemoveItsWidget) {
    Button* b = addButton("b");
    b->setTouchHandler([&](Ref* sender, WidgetTouch type) {
        events.push_back("handled");
        // The button leaves the scene in the middle of its own release, yet its click still
        // follows, so it has to stay alive until the dispatch is over.
        if (type == WidgetTouch::ENDED) static_cast<Widget*>(sender)->removeFromParent();
    });
    step();
    drag({{100, 100}, {100, 100}});
    EXPECT_EQ(events, (Events{"handled", "handled", "b click"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A 200 x 100 vertical list at (0, 0) over a 200 x 400 inner container; it
// starts at the top, so inner y 300-400 is what shows.
class ScrollTouchTest : public WidgetTouchTest {
protected:
    ScrollView* list = nullptr;
    void SetUp() override {
        WidgetTouchTest::SetUp();
        list = ScrollView::create();
        list->setName("list");
        list->setContentSize(Size(200, 100));
        // Showing the top means that the container sits at y 100 - 400 = -300. A child at inner y
        // 350 therefore appears at world y 50.
        list->setInnerContainerSize(Size(200, 400));
        scene->addChild(list);
    }
};

TEST_F(ScrollTouchTest, ATouchOutsideTheVisibleAreaMissesClippedChildren) {
    addButton("shown", list, Vec2(100, 350));    // world (100, 50)
    addButton("hidden", list, Vec2(100, 150));   // world (100, -150): scrolled out of view
    step();
    // Right on the hidden button's centre, but below the list's box of y 0-100, so clipping alone
    // decides.
    drag({{100, -150}, {100, -150}});
    EXPECT_EQ(events, Events{});
    drag({{100, 50}, {100, 50}});
    EXPECT_EQ(events, (Events{"shown began", "shown ended", "shown click"}));
}

TEST_F(ScrollTouchTest, ADragStartingOnAButtonScrollsAndCancelsTheButton) {
    addButton("row", list, Vec2(100, 350));
    step();
    const float before = list->getInnerContainerPosition().y;
    // The finger rises by 5, then 20, then 40. The button hears of all three moves, but as the
    // list has begun to scroll, the release cancels it.
    drag({{100, 50}, {100, 55}, {100, 70}, {100, 90}, {100, 90}});
    EXPECT_EQ(events, (Events{"row began", "row moved", "row moved", "row moved", "row cancelled"}));
    EXPECT_GT(list->getInnerContainerPosition().y, before);
}

TEST_F(ScrollTouchTest, SmallWobblesStillTapTheButton) {
    addButton("row", list, Vec2(100, 350));
    step();
    const Vec2 before = list->getInnerContainerPosition();
    // The finger shifts by 3 and 4, a distance of 5, which is too little to start a scroll. The
    // exact comparison below shows that the list did not move at all.
    drag({{100, 50}, {103, 54}, {103, 54}});
    EXPECT_EQ(events, (Events{"row began", "row moved", "row ended", "row click"}));
    EXPECT_EQ(list->getInnerContainerPosition(), before);
}

TEST_F(ScrollTouchTest, TheListDrawsItsChildrenInsideItsScissorBox) {
    testsupport::RecordingRenderer renderer;
    director->setRenderer(&renderer);
    list->setPosition(Vec2(30, 40));
    addButton("row", list, Vec2(100, 350));
    addButton("outside", nullptr, Vec2(500, 300));
    step();
    // The scissor box is the list's position and size. It is popped before the button outside is
    // drawn, so that button is not clipped.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"scissor 30 40 200 100", "draw", "pop", "draw"}));
    // The renderer is a local variable here, so the director must drop it before the test returns.
    director->setRenderer(nullptr);
}

TEST_F(ScrollTouchTest, PercentJumpsAndScrollsEndExactly) {
    // Percent counts from the top: 0 is y -300, 100 is y 0, and 50 lies halfway at -150.
    list->jumpToPercentVertical(100);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
    list->jumpToPercentVertical(0);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -300));
    list->jumpToPercentVertical(50);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -150));
    // The scroll lasts 0.1 seconds: still running after 4 frames, finished after 6. These counts
    // depend on the director's frame time.
    list->scrollToPercentVertical(100, 0.1f, true);
    step(4);
    EXPECT_TRUE(list->isAutoScrolling());
    step(2);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollTouchTest, WithoutBounceADragStopsAtTheEdge) {
    list->setBounceEnabled(false);
    // Inertia is off as well, so nothing but the drag itself could move the container.
    list->setInertiaScrollEnabled(false);
    step();
    drag({{100, 50}, {100, 0}, {100, 0}});   // pulling down from the top edge
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -300));
}

TEST_F(ScrollTouchTest, BouncePastTheEdgeSettlesBackOnIt) {
    list->setBounceEnabled(true);
    step();
    drag({{100, 80}, {100, 40}, {100, 20}, {100, 20}});
    // Must be read before the frames below, which bring the container back to the edge.
    EXPECT_LT(list->getInnerContainerPosition().y, -300);
    step(30);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -300));
}

}   // namespace
