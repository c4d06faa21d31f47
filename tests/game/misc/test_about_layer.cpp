/*
 * Opens the about or help page in a running scene and checks the help page counter, the wording,
 * paging by swipe and the delayed close. Each test goes through open(), which picks the page by a
 * flag, adds it to the scene and runs a frame before handing it over.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "src/misc/AboutLayer.h"
#include "tests/game/support/ScreenTest.h"

namespace {

class AboutLayerTest : public ScreenTest {
protected:
    AboutLayer* open(bool about) {
        scene_ = runScene();
        AboutLayer* page = AboutLayer::create();
        // The flag chooses the page, true for about and false for help, and is passed before the
        // page joins the scene.
        page->showLayer(about);
        scene_->addChild(page, 100);
        frames(1);
        return page;
    }
    eng::Scene* scene_ = nullptr;
};

TEST_F(AboutLayerTest, TheCounterFollowsTheHelpPages) {
    AboutLayer* help = open(false);
    auto* pages = help->findWidget<eng::ui::PageView>("background/PageView");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getPages().size(), 3u);
    ASSERT_NE(help->getPageLabel(), nullptr);
    EXPECT_EQ(help->getPageLabel()->getString(), "1/3");   // as laid out

    // Pages are numbered from 0 but the label counts from 1, so page 2 reads 3/3. The 30 frames
    // let the scroll finish.
    pages->scrollToPage(2);
    frames(30);
    EXPECT_EQ(help->getPageLabel()->getString(), "3/3");
    pages->scrollToPage(0);
    frames(30);
    EXPECT_EQ(help->getPageLabel()->getString(), "1/3");
}

// Lanes are switched by swiping up and down; every page that speaks of the
// lanes says so, none says left and right.
TEST_F(AboutLayerTest, BothPagesDescribeTheLanesAsTheGamePlaysThem) {
    for (bool about : {true, false}) {
        SCOPED_TRACE(about);
        std::string text;
        open(about)->getRoot()->enumerateChildren([&](eng::Node* n) {
            if (auto* t = dynamic_cast<eng::ui::Text*>(n)) text += t->getString();
            // Returning false keeps the walk going, so the text of the whole page is collected.
            return false;
        });
        EXPECT_NE(text.find("跑道"), std::string::npos);
        EXPECT_NE(text.find("上下"), std::string::npos);
        EXPECT_EQ(text.find("左右"), std::string::npos);
    }
}

TEST_F(AboutLayerTest, ASwipeTurnsThePage) {
    AboutLayer* help = open(false);
    auto* pages = help->findWidget<eng::ui::PageView>("background/PageView");
    eng::Vec2 from = centreOf(pages);
    input()->touchBegan(0, from);
    // Four moves of 60 to the left, released at 240, are enough to turn one page.
    for (int i = 1; i <= 4; ++i) input()->touchMoved(0, from - eng::Vec2(60.0f * i, 0));
    input()->touchEnded(0, from - eng::Vec2(240, 0));
    frames(30);
    EXPECT_EQ(help->getPageLabel()->getString(), "2/3");
}

TEST_F(AboutLayerTest, CloseRemovesEitherPageATenthLater) {
    for (bool about : {true, false}) {
        SCOPED_TRACE(about);
        AboutLayer* page = open(about);
        // The extra reference keeps the page alive after its removal, so its parent can still be
        // asked for.
        page->retain();
        tap(centreOf(page->findWidget("background/close")));
        // A tenth of a second is five frames: after four the page is still there, the fifth
        // removes it.
        frames(4);
        EXPECT_EQ(page->getParent(), scene_);
        frames(1);
        EXPECT_EQ(page->getParent(), nullptr);
        page->release();
    }
}

}   // namespace
