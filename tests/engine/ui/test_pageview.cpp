/*
 * Drives a three-page view by code and by simulated swipes, and checks the current index, the page
 * positions and the listener calls. SetUp builds the view and a listener that logs each reported
 * index in turns. The tests start a turn, call settle() to run enough frames for it to finish, and
 * then read positions, where the current page lies at x 0.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "tests/engine/ui/UiTest.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Three 300 x 200 pages in a page view at (0, 0).
class PageViewTest : public UiTest {
protected:
    PageView* view = nullptr;
    std::vector<int> turns;   // page index seen by the listener, per call

    // The base SetUp comes first, because the view is added to the scene near the end.
    void SetUp() override {
        UiTest::SetUp();
        view = PageView::create();
        view->setContentSize(Size(300, 200));
        for (int i = 0; i < 3; ++i) {
            Panel* page = Panel::create();
            page->setName("page" + std::to_string(i));
            view->addPage(page);
        }
        // The index is read from the sender during the call, so the view must have updated it
        // before notifying.
        view->addEventListener([this](Ref* sender, PageView::EventType) {
            turns.push_back(static_cast<PageView*>(sender)->getCurPageIndex());
        });
        scene->addChild(view);
        step();
    }
    // The frame count is cut to a whole number, so one more frame covers the remainder: a ratio of
    // 9.6 would give 9 + 1 = 10 frames.
    void settle() { step(int(PageView::TURN_TIME / Director::FRAME_TIME) + 1); }
    float pageX(int i) const { return view->getPage(i)->getPositionX(); }
};

TEST_F(PageViewTest, ScrollToPageReportsTheNewIndexAndLandsOnIt) {
    view->scrollToPage(2);
    // Checked before any frame has run: the turn is reported when it starts, not when it lands.
    EXPECT_EQ(turns, std::vector<int>{2});
    EXPECT_EQ(view->getCurPageIndex(), 2);
    settle();
    EXPECT_EQ(pageX(2), 0);
    // Two pages of 300 to the left of the current one.
    EXPECT_EQ(pageX(0), -600);
    view->scrollToPage(2);   // already there: no turn
    view->scrollToPage(7);   // clamped to the last page
    view->scrollToPage(0);
    settle();
    EXPECT_EQ(turns, (std::vector<int>{2, 0}));
    EXPECT_EQ(pageX(0), 0);
}

TEST_F(PageViewTest, SwipesTurnOnePageAndShortOnesSnapBack) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        int expectedPage;
    };
    // The cases share one view and run in order, so each expected page builds on the one before: 0
    // to 1, 1 to 2, held at 2 twice, then back to 1.
    const Case cases[] = {
        {"swipe left", {{250, 100}, {200, 100}, {150, 100}, {150, 100}}, 1},
        {"swipe left again", {{250, 100}, {200, 100}, {150, 100}, {150, 100}}, 2},
        {"past the last page", {{250, 100}, {200, 100}, {150, 100}, {150, 100}}, 2},
        {"short swipe", {{150, 100}, {155, 100}, {160, 100}, {160, 100}}, 2},
        {"swipe right", {{50, 100}, {100, 100}, {150, 100}, {150, 100}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drag(c.path);
        settle();
        EXPECT_EQ(view->getCurPageIndex(), c.expectedPage);
        EXPECT_EQ(pageX(c.expectedPage), 0);
    }
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 1}));
}

TEST_F(PageViewTest, WithTouchOffOnlyCodeTurnsPages) {
    view->setTouchEnabled(false);
    drag({{250, 100}, {200, 100}, {100, 100}, {100, 100}});
    settle();
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, ASwipeStartingOnAButtonTurnsThePageAndCancelsTheButton) {
    Button* b = Button::create("UI/btn.png");
    b->setName("b");
    b->setPosition(Vec2(150, 100));
    view->getPage(0)->addChild(b);
    record(b);
    step();
    // The button spans x 110-190, so the first move is still on it and the second is off. It sees
    // both moves and is then cancelled, with no click.
    drag({{150, 100}, {120, 100}, {60, 100}, {60, 100}});
    settle();
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"b began", "b moved", "b moved", "b cancelled"}));
}

}   // namespace
