// The stage map on the shipped chapters and stages: which page opens, the
// looks of passed, current and locked stages, swipes, taps and presses.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "src/hub/BattleReadyLayer.h"
#include "src/hub/CMainScene.h"
#include "src/hub/CSelectStageLayer.h"
#include "src/hub/CStageIcon.h"
#include "src/hub/PageDots.h"
#include "src/widgets/GreySprite.h"
#include "tests/game/stagemap/StageScreenTest.h"

namespace {

// Shipped chapters: 17, 18 and 15 stages; boss stages 2, 8, 16, 25, 34, 43, 49.
constexpr int CHAPTER_STARTS[] = {0, 17, 35};

// Most tests here follow one path: openMap sets the frontier and builds the map, icon() turns a
// stage number counted over all chapters into the map's page and slot, and a tap or swipe follows.
// The results are read from the map, from the stage and player records, or from the traced sounds
// and prompts.
class StageMapTest : public StageScreenTest {
protected:
    // The frontier is set before create(), so the map is built for that progress. Tag 1 is the one
    // the close test looks for on the scene. An earlier map is not removed here; map_ just moves
    // on to the new one.
    CSelectStageLayer* openMap(int frontier) {
        stages().setCurrnetStage(frontier);
        map_ = CSelectStageLayer::create();
        scene_->addChild(map_, 0, 1);
        frames(1);
        return map_;
    }
    CStageIcon* icon(int stage) const {
        // Searches back from the last page until the chapter start is no longer beyond the stage.
        // Stage 20 is below 35 but not below 17, so it gives page 1, slot 3; stage 36 stays on
        // page 2 with slot 1.
        int page = 2;
        while (page > 0 && stage < CHAPTER_STARTS[page]) --page;
        return map_->getStageIcon(page, stage - CHAPTER_STARTS[page]);
    }
    // The page whose dot is lit, -1 when the lit dot sits on none.
    int litDot() const {
        // The lit dot is a node of its own laid over one of the page dots, so the page is found by
        // exact equality of positions.
        const PageDots* dots = map_->getPageDots();
        for (int page = 0; page < dots->getPageCount(); ++page)
            if (dots->getDot(page)->getPosition() == dots->getLitDot()->getPosition()) return page;
        return -1;
    }
    // The finger goes down, moves once to the halfway point and lifts, at a constant y of 20 so
    // that only the horizontal distance varies. No frame is stepped, so callers see what the touch
    // handlers did at once.
    static void swipe(float fromX, float toX) {
        input()->touchBegan(0, eng::Vec2(fromX, 20));
        input()->touchMoved(0, eng::Vec2((fromX + toX) / 2, 20));
        input()->touchEnded(0, eng::Vec2(toX, 20));
    }
    // Battle preparation opened over the map.
    BattleReadyLayer* preparation() const {
        // The cast gives null both when no child has the tag and when the child is of another
        // type, so null means battle preparation is not open.
        return dynamic_cast<BattleReadyLayer*>(map_->getChildByTag(CSelectStageLayer::READY_TAG));
    }

    CSelectStageLayer* map_ = nullptr;
};

TEST_F(StageMapTest, FrontierZeroShowsTheFirstStageCurrentAndEveryOtherGrey) {
    openMap(0);
    EXPECT_EQ(map_->getCurrentPage(), 0);
    EXPECT_EQ(map_->getPageView()->getCurPageIndex(), 0);
    EXPECT_TRUE(map_->getTitle(0)->isVisible());
    EXPECT_FALSE(map_->getTitle(1)->isVisible());

    CStageIcon* first = icon(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTextureFile(), "curSmallLevel.png");
    EXPECT_FALSE(first->isGrey());
    EXPECT_EQ(first->getPosition(), eng::Vec2(110, 422));
    eng::Node* arrow = first->getParent()->getChildByTag(CSelectStageLayer::ARROW_TAG);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 110);
    // The arrow must hang clear of the picture: its y lies more than a full icon height above the
    // icon's position.
    EXPECT_GT(arrow->getPositionY(), 422 + first->getContentSize().height);

    int stagesShown = 0;
    for (int page = 0; page < 3; ++page) {
        // A page also holds other nodes, such as the arrow, so the cast picks out the stage icons.
        for (eng::Node* child : map_->getPageView()->getPage(page)->getChildren()) {
            auto* stage = dynamic_cast<CStageIcon*>(child);
            if (!stage) continue;
            ++stagesShown;
            if (stage != first) {
                EXPECT_TRUE(stage->isGrey()) << "stage " << stage->getInfo()->id;
            }
        }
    }
    // 17 + 18 + 15 stages. Without this count the grey check above would also pass on pages with
    // no icons.
    EXPECT_EQ(stagesShown, 50);

    // Stage 1 is locked while the frontier is 0, so the tap gives a prompt to pass the previous
    // stage first and opens nothing.
    tapNode(icon(1));
    EXPECT_TRUE(prompted(traced("prompt"), "请先通过前一关"));
    EXPECT_EQ(preparation(), nullptr);
}

TEST_F(StageMapTest, TheArrowStaysOnScreenThroughItsBobOverEveryRow) {
    // The frontiers are spread over the three pages: four on page 0, three on page 1 and three on
    // page 2.
    for (int frontier : {0, 1, 3, 5, 18, 20, 22, 36, 38, 40}) {
        openMap(frontier);
        frames(60);   // the opening page has turned
        CStageIcon* current = icon(frontier);
        eng::Node* page = current->getParent();
        auto* arrow = dynamic_cast<eng::Sprite*>(page->getChildByTag(CSelectStageLayer::ARROW_TAG));
        ASSERT_NE(arrow, nullptr) << "frontier " << frontier;
        // The content size does not include the node's scale, so the height on screen needs the
        // multiplication.
        const float height = arrow->getContentSize().height * arrow->getScale();
        // Both start beyond any expected position, so the first frame sampled replaces them.
        float highest = 0, lowest = 1e9f;
        for (int f = 0; f < 60; ++f) {   // one whole bob
            frames(1);
            highest = std::max(highest, arrow->getPositionY());
            // The arrow's position is taken as its top edge; its tip is one scaled height lower.
            lowest = std::min(lowest, arrow->getPositionY() - height);
        }
        EXPECT_LE(highest, page->getContentSize().height + 0.5f) << "frontier " << frontier;
        EXPECT_GT(lowest, current->getPositionY())
            << "frontier " << frontier;   // the tip stays above the icon's middle
    }
}

TEST_F(StageMapTest, OpensOnThePageOfTheFrontier) {
    // The first and last stage of each chapter, where an off-by-one would show. Frontier 50 is one
    // past the last stage, with everything passed, and must still open the last page.
    const struct { int frontier, page; } cases[] = {{0, 0}, {16, 0}, {17, 1}, {34, 1}, {35, 2}, {49, 2}, {50, 2}};
    for (const auto& c : cases) {
        openMap(c.frontier);
        EXPECT_EQ(map_->getCurrentPage(), c.page) << "frontier " << c.frontier;
        EXPECT_EQ(map_->getPageView()->getCurPageIndex(), c.page) << "frontier " << c.frontier;
        for (int t = 0; t < CSelectStageLayer::TITLES; ++t) {
            EXPECT_EQ(map_->getTitle(t)->isVisible(), t == c.page) << "frontier " << c.frontier << " title " << t;
        }
        ASSERT_NE(map_->getPageDots(), nullptr);
        EXPECT_EQ(map_->getPageDots()->getPageCount(), 3);
        EXPECT_EQ(litDot(), c.page) << "frontier " << c.frontier;
        // Each case takes its map away, so the next one opens on a scene without it.
        map_->removeFromParentAndCleanup(true);
    }
}

TEST_F(StageMapTest, LooksOfPassedCurrentAndLockedStages) {
    openMap(25);   // a boss stage is current: it keeps its big icon
    EXPECT_EQ(icon(24)->getTextureFile(), "passLevel.png");
    EXPECT_EQ(icon(16)->getTextureFile(), "bigLevel_3.png");   // a passed boss stage
    EXPECT_FALSE(icon(16)->isGrey());
    EXPECT_EQ(icon(25)->getTextureFile(), "bigLevel_4.png");
    // The arrow over a boss stage has full size, against 0.8 over the ordinary stage 0.
    EXPECT_FLOAT_EQ(icon(25)->getParent()->getChildByTag(CSelectStageLayer::ARROW_TAG)->getScale(), 1.0f);
    EXPECT_EQ(icon(26)->getTextureFile(), "smallLevel.png");
    EXPECT_TRUE(icon(26)->isGrey());
}

TEST_F(StageMapTest, EveryStageIconShowsItsNumberOnItsRimWhateverItsFrame) {
    openMap(25);   // passed, current (ordinary and boss pictures) and locked stages
    for (int stage = 0; stage < 50; ++stage) {
        const CStageIcon* shown = icon(stage);
        ASSERT_NE(shown, nullptr) << "stage " << stage;
        // getStageNumber wants page and slot, so the split that icon() makes is repeated here.
        const int page = stage < CHAPTER_STARTS[1] ? 0 : stage < CHAPTER_STARTS[2] ? 1 : 2;
        const eng::ui::DigitAtlasText* number = map_->getStageNumber(page, stage - CHAPTER_STARTS[page]);
        ASSERT_NE(number, nullptr) << "stage " << stage;
        // Stages count from 0 but are shown from 1: stage 0 reads "1" and stage 49 reads "50".
        EXPECT_EQ(number->getString(), std::to_string(stage + 1));
        // over the icon's lower half, whichever frame it shows, and drawn above it
        const eng::Rect box = shown->getBoundingBox();
        EXPECT_GT(number->getPositionX(), box.getMinX()) << "stage " << stage;
        EXPECT_LT(number->getPositionX(), box.getMaxX()) << "stage " << stage;
        EXPECT_GT(number->getPositionY(), box.getMinY()) << "stage " << stage;
        EXPECT_LT(number->getPositionY(), box.getMidY()) << "stage " << stage;
        EXPECT_GT(number->getLocalZOrder(), shown->getLocalZOrder());
    }
}

TEST_F(StageMapTest, OnlyASwipeLongerThanAHundredPointsTurnsThePage) {
    openMap(0);
    // The limit is strict: 600 to 500 covers 100 points and stays, while 600 to 499 further down
    // covers 101 and turns.
    swipe(600, 500);   // exactly 100
    EXPECT_EQ(map_->getCurrentPage(), 0);
    swipe(500, 600);   // towards a page before the first
    EXPECT_EQ(map_->getCurrentPage(), 0);
    EXPECT_TRUE(traced("sound").empty());

    swipe(600, 499);
    EXPECT_EQ(map_->getCurrentPage(), 1);
    EXPECT_EQ(map_->getPageView()->getCurPageIndex(), 1);
    EXPECT_TRUE(map_->getTitle(1)->isVisible());
    EXPECT_FALSE(map_->getTitle(0)->isVisible());
    EXPECT_EQ(litDot(), 1);
    // Sound 8 belongs to a page turn; the two refused swipes before it left no trace.
    EXPECT_EQ(traced("sound"), std::vector<std::string>{"8"});

    swipe(600, 300);
    swipe(600, 300);   // no page after the last
    EXPECT_EQ(map_->getCurrentPage(), 2);
    EXPECT_EQ(litDot(), 2);
    swipe(300, 600);
    EXPECT_EQ(map_->getCurrentPage(), 1);
    EXPECT_EQ(litDot(), 1);
    // The trace keeps growing, so it holds one sound for each real turn: 0 to 1, 1 to 2 and 2 to
    // 1. The swipe past the last page adds none.
    EXPECT_EQ(traced("sound").size(), 3u);
}

TEST_F(StageMapTest, APassedOrdinaryStageDoesNothingAPassedBossStageOpens) {
    // Frontier 20 opens page 1, so the test swipes right to reach page 0, where passed stages of
    // both kinds lie: 5 is ordinary and 8 is a boss stage.
    openMap(20);
    frames(50);   // the turn to page 1 is done
    swipe(300, 600);
    frames(20);
    ASSERT_EQ(map_->getCurrentPage(), 0);

    tapNode(icon(5));
    EXPECT_EQ(preparation(), nullptr);
    EXPECT_FALSE(CScreenLayer::isPopupOpen());

    // Set beforehand so that the false read below proves that opening a stage from the map clears
    // it.
    player().setWuJinStageOn(true);
    tapNode(icon(8));
    ASSERT_NE(preparation(), nullptr);
    EXPECT_EQ(stages().getClickStage(), 8);
    EXPECT_EQ(player().getTouchGameLevelID(), 8);
    EXPECT_FALSE(player().getWuJinStageOn());
    EXPECT_TRUE(CScreenLayer::isPopupOpen());
    EXPECT_EQ(preparation()->getStageTitle()->getString(), "发条帝君");
    EXPECT_EQ(preparation()->getLocalZOrder(), CSelectStageLayer::READY_Z_ORDER);
}

TEST_F(StageMapTest, TheStageIndexCountsTheEarlierChapters) {
    // Page 2 starts at stage 35, so slot 1 must be recorded as 35 + 1 = 36 and not as 1.
    openMap(36);
    tapNode(icon(36));   // stage 1 of page 2
    ASSERT_NE(preparation(), nullptr);
    EXPECT_EQ(stages().getClickStage(), 36);
    EXPECT_EQ(preparation()->getStageTitle()->getString(), "火山口");
}

TEST_F(StageMapTest, ASecondTouchOnAnotherIconWhileOneIsHeldIsRefused) {
    openMap(3);
    CStageIcon* current = icon(3);
    // Stage 2 is a passed boss stage, which would open on a tap of its own, so only the held
    // finger can be the reason it is refused.
    CStageIcon* boss = icon(2);
    const eng::Vec2 held = centreOf(current);
    input()->touchBegan(0, held);
    EXPECT_FLOAT_EQ(current->getScale(), CSelectStageLayer::PRESSED_SCALE);

    input()->touchBegan(1, centreOf(boss));
    EXPECT_FLOAT_EQ(boss->getScale(), 1.0f);
    input()->touchEnded(1, centreOf(boss));
    EXPECT_EQ(preparation(), nullptr);

    // The refused second touch must not disturb the first: its release still restores the scale
    // and opens stage 3.
    input()->touchEnded(0, held);
    EXPECT_FLOAT_EQ(current->getScale(), 1.0f);
    EXPECT_EQ(current->getPosition(), eng::Vec2(554, 458));
    ASSERT_NE(preparation(), nullptr);
    EXPECT_EQ(stages().getClickStage(), 3);
}

TEST_F(StageMapTest, ATouchDraggedOffTheIconOpensNothing) {
    openMap(0);
    CStageIcon* first = icon(0);
    input()->touchBegan(0, centreOf(first));
    input()->touchMoved(0, eng::Vec2(480, 270));
    // The icon springs back as soon as the finger leaves it, before the release.
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    input()->touchEnded(0, eng::Vec2(480, 270));
    EXPECT_EQ(preparation(), nullptr);
    tapNode(first);   // the press is over: the icon answers again
    EXPECT_NE(preparation(), nullptr);
}

TEST_F(StageMapTest, TheTutorialStepsOfTheMap) {
    const struct { int step, stage, next; } cases[] = {{5, 0, 6}, {19, 1, 20}, {27, 2, 28}};
    for (const auto& c : cases) {
        // The step must be set before the map opens, because the guide is expected on the map
        // straight after opening. Tapping the step's stage moves the guide on by one and removes
        // it from the map.
        guide().setGuideNum(c.step);
        openMap(c.stage);
        EXPECT_NE(map_->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr) << c.step;
        tapNode(icon(c.stage));
        EXPECT_EQ(guide().getGuideNum(), c.next);
        EXPECT_EQ(map_->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr) << c.step;
        map_->removeFromParentAndCleanup(true);
        // The popup flag is static and outlives the removed map, so it is reset by hand before the
        // next case.
        CScreenLayer::setPopupOpen(false);
    }
}

TEST_F(StageMapTest, CloseRemovesTheMapAfterATenthOfASecond) {
    openMap(0);
    // openMap adds the map directly, so the flag is raised here to show that closing lowers it
    // again.
    CScreenLayer::setPopupOpen(true);
    tapNode(map_->findWidget("close"));
    EXPECT_EQ(traced("sound"), std::vector<std::string>{"12"});
    // At 50 frames a second two frames are 0.04 s, when the map must still be there; four more
    // make 0.12 s, past the delay.
    frames(2);
    EXPECT_EQ(scene_->getChildByTag(1), map_);
    frames(4);
    EXPECT_EQ(scene_->getChildByTag(1), nullptr);
    EXPECT_FALSE(CScreenLayer::isPopupOpen());
}

TEST_F(StageMapTest, TouchesOnTheMapDoNotReachTheHubBeneath) {
    auto* beneath = eng::ui::Button::create("UI/widget/button_green.png");
    ASSERT_NE(beneath, nullptr);
    // Enlarged twenty times around the screen point (480, 270), so the button lies under both
    // taps. Its handler counts every kind of touch event, so even a press without a release would
    // show.
    beneath->setScale(20);
    beneath->setPosition(eng::Vec2(480, 270));
    int pressed = 0;
    beneath->setTouchHandler([&pressed](eng::Ref*, eng::ui::WidgetTouch) { ++pressed; });
    scene_->addChild(beneath);
    openMap(0);
    tap(eng::Vec2(480, 200));   // no stage there
    frames(1);
    tap(eng::Vec2(480, 40));   // the chapter title
    EXPECT_EQ(pressed, 0);
}

TEST_F(StageMapTest, BackFromARunTheHubReopensTheMapOnTheFrontierPage) {
    stages().setCurrnetStage(35);
    player().setWinGameType(true);
    eng::Scene* hub = CMainScene::createScene();
    runSceneObject(hub);
    // 20 frames are 0.4 s, enough for the reopening, which comes after 0.3 s.
    frames(20);
    auto* map = dynamic_cast<CSelectStageLayer*>(hub->getChildByTag(0)->getChildByTag(1));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getCurrentPage(), 2);
    // The flag is used up by the reopening.
    EXPECT_FALSE(player().getWinGameType());
}

TEST_F(StageMapTest, ATapOnTheBuildingWhileTheHubReopensTheMapOpensOnlyOne) {
    guide().setPlayAnimation(true);   // the story has been shown
    player().setWinGameType(true);
    eng::Scene* hub = CMainScene::createScene();
    runSceneObject(hub);
    frames(2);
    auto* city = dynamic_cast<CMainScene*>(hub->getChildByTag(0));
    ASSERT_NE(city, nullptr);
    eng::ui::Widget* building = city->findWidget("ScrollView/map_2/Button_1");
    ASSERT_NE(building, nullptr);
    // The handler is called directly with a release, only 0.04 s into the hub, so the reopening is
    // still to come when the building asks for a map.
    city->onMapButtonClickCallBack(building, eng::ui::WidgetTouch::ENDED);   // before the 0.3 s reopening
    frames(30);
    int maps = 0;
    // Counts by type over all the children rather than by tag, since getChildByTag returns a
    // single node and could not reveal a second map.
    for (eng::Node* child : city->getChildren()) maps += dynamic_cast<CSelectStageLayer*>(child) != nullptr;
    EXPECT_EQ(maps, 1);
}

}   // namespace
