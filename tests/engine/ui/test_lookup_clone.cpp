/*
 * Builds a small widget tree and checks two things: that name and path lookups reach the right
 * widgets, and that clone() yields a separate tree with the same state. buildTree supplies the
 * source for the lookup and whole-tree tests, and expectSameTree walks source and copy in step,
 * comparing the properties common to all widgets. State that belongs to one kind of widget, such
 * as a title or a percent, is checked by the tests themselves. Only the button test puts a widget
 * in the scene, because it needs touches to be delivered.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using namespace eng;
using namespace eng::ui;

namespace {

class LookupCloneTest : public UiTest {
protected:
    // root -> bg -> { close (button), list (scroll view) -> row (panel) -> { icon, count, bar } }
    Panel* buildTree() {
        // The root is returned without a parent, and callers do not release it. Names, tags and
        // sizes differ between widgets, so a clone that mixed two of them up would fail the
        // comparison. A name changed here must also change in the lookup paths of the tests.
        Panel* root = Panel::create();
        root->setName("root");
        root->setContentSize(Size(960, 540));
        Panel* bg = Panel::create();
        bg->setName("bg");
        bg->setTag(7);
        bg->setPosition(Vec2(10, 20));
        bg->setContentSize(Size(600, 400));
        bg->setBackGroundColor(Rgb{10, 20, 30});
        root->addChild(bg);
        Button* close = Button::create("UI/btn.png");
        close->setName("close");
        close->setTag(0);
        close->setPosition(Vec2(550, 350));
        close->setTitleText("X");
        // The explicit z-order gives the getLocalZOrder comparison a value that list, added
        // without one, does not ask for.
        bg->addChild(close, 3);
        ScrollView* list = ScrollView::create();
        list->setName("list");
        list->setContentSize(Size(300, 200));
        list->setInnerContainerSize(Size(300, 500));
        list->setBounceEnabled(true);
        bg->addChild(list);
        Panel* row = Panel::create();
        row->setName("row");
        row->setTag(42);
        row->setPosition(Vec2(0, 400));
        row->setContentSize(Size(300, 100));
        list->addChild(row);
        ImageView* icon = ImageView::create("UI/btn.png");
        icon->setName("icon");
        // The two scales differ, so a clone that copied one of them to both axes would be caught.
        icon->setScale(0.5f, 2);
        icon->setRotation(30);
        icon->setAnchorPoint(Vec2(0, 1));
        row->addChild(icon);
        // The text holds a character that is not a digit, and the clone has to return it
        // unchanged.
        DigitAtlasText* count = DigitAtlasText::create("12<100", "UI/digits.png", 10, 16, "0");
        count->setName("count");
        count->setOpacity(128);
        row->addChild(count);
        LoadingBar* bar = LoadingBar::create("UI/bar.png");
        bar->setName("bar");
        bar->setPercent(35);
        // A hidden widget is still part of the tree: the clone test finds the copy of this bar by
        // path and reads its percent.
        bar->setVisible(false);
        row->addChild(bar);
        return root;
    }

    // Recursive comparison of two trees, parent first. The path grows by one name per level, for
    // example root/bg/list/row, so a failure deep in the tree says which widget differs.
    static void expectSameTree(const Widget* a, const Widget* b, const std::string& path) {
        SCOPED_TRACE(path);
        EXPECT_STREQ(a->getTypeName(), b->getTypeName());
        EXPECT_EQ(a->getName(), b->getName());
        EXPECT_EQ(a->getTag(), b->getTag());
        EXPECT_EQ(a->getPosition(), b->getPosition());
        EXPECT_EQ(a->getAnchorPoint(), b->getAnchorPoint());
        EXPECT_EQ(a->getContentSize(), b->getContentSize());
        EXPECT_EQ(a->getScaleX(), b->getScaleX());
        EXPECT_EQ(a->getScaleY(), b->getScaleY());
        EXPECT_EQ(a->getRotation(), b->getRotation());
        EXPECT_EQ(a->getOpacity(), b->getOpacity());
        EXPECT_EQ(a->isVisible(), b->isVisible());
        EXPECT_EQ(a->getLocalZOrder(), b->getLocalZOrder());
        EXPECT_EQ(a->isTouchEnabled(), b->isTouchEnabled());
        // Children are taken from the child container and not from the widget itself, so the walk
        // goes through the node that holds a widget's added children.
        const auto& ca = a->getChildContainer()->getChildren();
        const auto& cb = b->getChildContainer()->getChildren();
        // The loop indexes both lists with one counter, so unequal sizes must stop here. A failed
        // ASSERT leaves only this call; the callers further up go on comparing.
        ASSERT_EQ(ca.size(), cb.size());
        for (std::size_t i = 0; i < ca.size(); ++i) {
            auto* wa = dynamic_cast<const Widget*>(ca[i]);
            auto* wb = dynamic_cast<const Widget*>(cb[i]);
            // A child that is not a Widget gives null from the cast, and the recursive call would
            // dereference it.
            ASSERT_TRUE(wa && wb);
            expectSameTree(wa, wb, path + "/" + wa->getName());
        }
    }
};

TEST_F(LookupCloneTest, LookupByNameSeesOnlyDirectChildren) {
    Panel* root = buildTree();
    EXPECT_EQ(root->getChildByName("close"), nullptr);   // a grandchild
    EXPECT_EQ(root->getChildByName("row"), nullptr);
    Widget* bg = root->getChildByName("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_NE(bg->getChildByName<Button>("close"), nullptr);
    // The typed lookup checks the kind as well as the name, and gives null on a mismatch.
    EXPECT_EQ(bg->getChildByName<Text>("close"), nullptr);   // wrong kind
    // A scroll view's children are found through it, not through its inner container's name.
    Widget* row = bg->getChildByName("list")->getChildByName("row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getTag(), 42);
    // Each part of the path is one direct-child lookup, so four steps from root end at the same
    // object as the chained calls.
    EXPECT_EQ(root->getChildByPath("bg/list/row/icon"), row->getChildByName("icon"));
    // One missing step makes the whole result null, even though bg exists and a row lies deeper
    // down.
    EXPECT_EQ(root->getChildByPath("bg/nothing/row"), nullptr);
    EXPECT_EQ(root->getChildByPath(""), root);
}

TEST_F(LookupCloneTest, ACloneHasTheSameNamesTagsAndGeometry) {
    Panel* root = buildTree();
    Widget* copy = root->clone();
    ASSERT_NE(copy, nullptr);
    expectSameTree(root, copy, "root");

    auto* close = copy->getChildByPath("bg/close");
    auto* source = root->getChildByPath("bg/close");
    // Equal properties alone would also hold if the copy shared its children with the source, so
    // the pointers must differ.
    EXPECT_NE(close, source);
    EXPECT_EQ(static_cast<Button*>(close)->getTitleText(), "X");
    EXPECT_EQ(static_cast<Button*>(close)->getNormalFile(), "UI/btn.png");
    auto* list = static_cast<ScrollView*>(copy->getChildByPath("bg/list"));
    // From here on come values that expectSameTree does not compare.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 500));
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_EQ(static_cast<DigitAtlasText*>(copy->getChildByPath("bg/list/row/count"))->getString(), "12<100");
    EXPECT_EQ(static_cast<LoadingBar*>(copy->getChildByPath("bg/list/row/bar"))->getPercent(), 35);
    EXPECT_EQ(static_cast<Panel*>(copy->getChildByPath("bg"))->getBackGroundColor(), (Rgb{10, 20, 30}));

    // The copy is independent of the source.
    copy->getChildByPath("bg")->setPosition(Vec2(99, 99));
    EXPECT_EQ(root->getChildByPath("bg")->getPosition(), Vec2(10, 20));
}

TEST_F(LookupCloneTest, AClonedButtonHasNoListenersOfItsOwn) {
    Button* original = Button::create("UI/btn.png");
    original->setName("b");
    // Only the original is recorded. The copy takes over the name "b", so a listener copied along
    // with it would show up in events.
    record(original);
    auto* copy = static_cast<Button*>(original->clone());
    copy->setPosition(Vec2(100, 100));
    scene->addChild(copy);
    step();
    // This presses and releases at the copy's centre, where a recorded button would log a tap.
    drag({{100, 100}, {100, 100}});
    EXPECT_TRUE(events.empty());
    // Rules out the other reason for an empty log, a copy that takes no touches at all.
    EXPECT_TRUE(copy->isTouchEnabled());
}

TEST_F(LookupCloneTest, AClonedPageViewKeepsItsPages) {
    PageView* view = PageView::create();
    view->setContentSize(Size(300, 200));
    for (int i = 0; i < 3; ++i) {
        Panel* page = Panel::create();
        page->setName("p" + std::to_string(i));
        view->addPage(page);
    }
    view->setCurPageIndex(1);
    auto* copy = static_cast<PageView*>(view->clone());
    // Fatal, because the lines below ask for pages 1 and 2.
    ASSERT_EQ(copy->getPages().size(), 3u);
    EXPECT_EQ(copy->getPage(2)->getName(), "p2");
    EXPECT_EQ(copy->getCurPageIndex(), 1);
    // The index alone is not enough: the pages must be laid out for it too. With page 0 current,
    // page 1 would lie one page width to the right, at x 300.
    EXPECT_EQ(copy->getPage(1)->getPositionX(), 0);
}

}   // namespace
