// The result screen on its real layouts: the run's numbers and drops, each
// button through a real tap, and the guard that keeps a second tap (or a tap
// during the close delay) from paying out or leaving twice.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ScrollView.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameOverLayer.h"
#include "src/data/CItemInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/economy/ShopLayer.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/PlayerGuide.h"
#include "src/widgets/CItemIcon.h"
#include "tests/game/TestSupport.h"
#include "tests/game/support/ScreenTest.h"

namespace {

// Each test seeds the shared account, stage and guide records, shows a result layer over a real
// scene, taps its widgets by layout path and steps frames until the layer has closed. The outcome
// is read back from the same records and from the trace of events, scenes and guides. These
// records outlive a layer, so a payout made in one case would change the starting balance of the
// next unless SetUp seeds them again. The seeding has to come before the layer is shown, because
// the layer fills itself from the records.
class GameOverLayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        player().load();
        // The amounts let outcomes be told apart: 1000 plus the run's 44 gives 1044 when paid once
        // and 1088 when paid twice, and 10 gold less a revive's 3 leaves 7.
        player().setMoney(1000);
        player().setGold(10);
        player().setFuHuoOn(false);
        player().setWinGameType(false);
        player().setDistance(321);
        player().setKillEnemy(17);
        player().setObstacle(4);
        player().setIncreaseMoney(44);
        player().setJingYan(1260);
        // All four stage values start at 5, so by default the run is played on the frontier and a
        // win moves it to 6.
        player().setWinGameLevelID(5);
        player().setTouchGameLevelID(5);
        stages().setCurrnetStage(5);
        stages().setClickStage(5);
        guide().setGuideNum(100);
        scene_ = runScene();
    }

    // The scene keeps the layer alive. Once the close has removed it the returned pointer must not
    // be used, unless the caller has retained it.
    GameOverLayer* show(int type) {
        GameOverLayer* result = GameOverLayer::create();
        result->showLayer(type);
        scene_->addChild(result, 100);
        frames(1);   // drawn once, so its buttons take touches
        return result;
    }
    // A failed assertion returns from this helper only: the missing widget is reported, and the
    // calling test goes on without the tap.
    void tapWidget(GameOverLayer* result, const std::string& path) {
        eng::ui::Widget* w = result->findWidget(path);
        ASSERT_NE(w, nullptr) << path;
        tap(centreOf(w));
    }
    // A missing label gives a text no expected number matches, so a wrong path fails the
    // comparison and does not dereference null.
    std::string digits(GameOverLayer* result, const std::string& path) {
        auto* label = result->findWidget<eng::ui::DigitAtlasText>(path);
        return label ? label->getString() : "<none>";
    }
    // Counts arrivals in the trace, because leaving twice would end in the same running scene as
    // leaving once.
    int hubArrivals() const {
        int n = 0;
        for (const std::string& s : traced("scene")) n += s == "CMainScene";
        return n;
    }

    eng::Scene* scene_ = nullptr;
};

TEST_F(GameOverLayerTest, WinShowsTheRunsNumbersAndDrops) {
    // Kept for the whole program: the account keeps the list (an empty one does not replace it).
    static _DropItem chest{300, 2}, card{11, 1};
    // Item 300 twice and item 11 once: the list must show two cells, with counts 2 and 1 in this
    // order.
    player().setItemIDorNum({&chest, &card});
    GameOverLayer* result = show(GameOverLayer::WIN);
    EXPECT_EQ(traced("event"), std::vector<std::string>{"result 0"});
    EXPECT_EQ(digits(result, "Info/juliNum"), "321");
    EXPECT_EQ(digits(result, "Info/jishaNum"), "17");
    EXPECT_EQ(digits(result, "Info/pohuaiNum"), "4");
    EXPECT_EQ(digits(result, "Info/jinbiNum"), "44");
    EXPECT_EQ(digits(result, "Info/jingyanNum"), "1260");

    auto* list = result->findWidget<eng::ui::ScrollView>("Info/ScrollView");
    eng::ui::Widget* cell = result->findWidget("Info/prop");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cell, nullptr);
    // Cells stand one cell width plus a gap of 5 apart. The inner container is as wide as its two
    // cells need, but not narrower than the visible list.
    const float step = cell->getContentSize().width + 5;
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, std::max(2 * step, list->getContentSize().width));
    int cells = 0;
    for (eng::Node* child : list->getInnerContainer()->getChildren()) {
        auto* clone = dynamic_cast<eng::ui::Widget*>(child);
        // Only widgets that carry the template cell's name are counted, so other children do not
        // shift the expected positions of 0 and one step.
        if (!clone || clone->getName() != "prop") continue;
        EXPECT_TRUE(clone->isVisible());
        EXPECT_FLOAT_EQ(clone->getPositionX(), step * float(cells));
        auto* count = clone->getChildByName<eng::ui::DigitAtlasText>("number");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), cells == 0 ? "2" : "1");
        int icons = 0;
        for (eng::Node* c : clone->getChildren()) icons += dynamic_cast<CItemIcon*>(c) != nullptr;
        EXPECT_EQ(icons, 1);
        ++cells;
    }
    EXPECT_EQ(cells, 2);
}

TEST_F(GameOverLayerTest, ContinueAfterAWinPaysOnceAndOpensTheNextStageOnce) {
    // Starts as true, so that the false found after the close shows that continuing cleared it.
    player().setLayerOpenType(true);
    GameOverLayer* result = show(GameOverLayer::WIN);
    tapWidget(result, "Info/Button");
    frames(3);
    tapWidget(result, "Info/Button");   // during the close delay
    frames(20);
    EXPECT_EQ(hubArrivals(), 1);
    EXPECT_EQ(player().getMoney(), 1044);
    EXPECT_EQ(stages().getCurrnetStage(), 6);
    EXPECT_EQ(player().getWinGameLevelID(), 6);
    EXPECT_TRUE(player().getWinGameType());
    EXPECT_FALSE(player().getLayerOpenType());
    EXPECT_EQ(runningSceneName(), "CMainScene");

    // What was paid and opened is in the store for the next process.
    eng::SettingsStore::getInstance()->commit();
    // Dropping the store in memory makes the loads below read what was committed. Without the
    // commit just before, values not yet written could be lost here.
    eng::SettingsStore::resetForTesting();
    player().load();
    stages().load();
    EXPECT_EQ(player().getMoney(), 1044);
    EXPECT_EQ(stages().getCurrnetStage(), 6);
}

TEST_F(GameOverLayerTest, WinningTheLastStageKeepsTheFrontierOnAStageThatExists) {
    // Stages count from 0. With 50 of them the last is 49: the frontier stays at 49 while the
    // count of stages won becomes 50.
    const int last = int(stages().getStageInfo().size()) - 1;
    player().setWinGameLevelID(last);
    player().setTouchGameLevelID(last);
    stages().setCurrnetStage(last);
    stages().setClickStage(last);
    tapWidget(show(GameOverLayer::WIN), "Info/Button");
    frames(20);
    EXPECT_EQ(stages().getCurrnetStage(), last);
    EXPECT_EQ(player().getWinGameLevelID(), last + 1) << "the stages won still count";
    EXPECT_EQ(runningSceneName(), "CMainScene");
}

TEST_F(GameOverLayerTest, ContinueTappedWhileTheScreenStillOpensShrinksItAwayForGood) {
    GameOverLayer* result = show(GameOverLayer::WIN);
    eng::ui::Widget* panel = result->findWidget("Info");
    ASSERT_NE(panel, nullptr);
    tapWidget(result, "Info/Button");   // the opening animation has 0.28 s to go
    frames(12);                         // the closing one is over, the screen not yet removed
    // At 0.02 s a frame, 12 frames are 0.24 s, so an opening animation left running would still be
    // at work here, pulling scale and opacity back up.
    EXPECT_LE(panel->getScale(), 0.11f);
    EXPECT_EQ(panel->getOpacity(), 0);
}

TEST_F(GameOverLayerTest, ReplayingAnOlderStageRaisesNoFrontier) {
    // Stage 2 lies behind the frontier at 5, so this win pays its 44 but moves neither the current
    // stage nor the count of stages won.
    stages().setClickStage(2);
    player().setTouchGameLevelID(2);
    GameOverLayer* result = show(GameOverLayer::WIN);
    tapWidget(result, "Info/Button");
    frames(20);
    EXPECT_EQ(stages().getCurrnetStage(), 5);
    EXPECT_EQ(player().getWinGameLevelID(), 5);
    EXPECT_EQ(player().getMoney(), 1044);
}

TEST_F(GameOverLayerTest, TheResultTutorialStepEndsWithContinue) {
    // Has to be set before the layer is shown, since the guide is already attached when show()
    // returns.
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(35);
    GameOverLayer* result = show(GameOverLayer::WIN);
    EXPECT_NE(dynamic_cast<PlayerGuide*>(result->getChildByTag(CScreenLayer::GUIDE_TAG)), nullptr);
    EXPECT_EQ(traced("guide"), std::vector<std::string>{"35"});
    // The handler is called directly and no frame follows, so the step must have moved on and the
    // guide must be gone by the time it returns.
    result->clickButtonBack(result->findWidget("Info/Button"), eng::ui::WidgetTouch::ENDED);
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), 36);
    EXPECT_EQ(result->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
}

TEST_F(GameOverLayerTest, EachResultButtonActsOnce) {
    struct Case {
        int type;
        const char* first;
        const char* second;
        int money, gold, hubs;
        bool revive;
    };
    // Money and gold are final balances: 1044 and 10 after a payout, 1000 and 7 after a revive.
    // The first button decides, so "yes" then "no" still revives and "no" then "yes" still pays.
    const Case cases[] = {
        {GameOverLayer::LOSS, "no", "no", 1044, 10, 1, false},
        {GameOverLayer::LOSS, "yes", "yes", 1000, 7, 0, true},   // 3 diamonds once, the run goes on
        {GameOverLayer::LOSS, "yes", "no", 1000, 7, 0, true},
        {GameOverLayer::LOSS, "no", "yes", 1044, 10, 1, false},
        {GameOverLayer::ENDLESS_END, "Info/Button", "Info/Button", 1044, 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Every case gets a fresh fixture. Tearing down first and setting up after keeps the pairs
        // balanced with the calls the test framework makes around the whole test.
        TearDown();
        SetUp();
        GameOverLayer* result = show(c.type);
        // Keeps the layer alive after it leaves the scene, since the last tap and the parent check
        // still use the pointer. The release at the end of the loop gives this reference back.
        result->retain();
        tapWidget(result, c.first);
        tapWidget(result, c.second);   // the same frame
        frames(2);
        tapWidget(result, c.second);   // during the close delay
        frames(20);
        EXPECT_EQ(player().getMoney(), c.money);
        EXPECT_EQ(player().getGold(), c.gold);
        EXPECT_EQ(player().getFuHuoOn(), c.revive);
        EXPECT_EQ(hubArrivals(), c.hubs);
        EXPECT_EQ(result->getParent(), nullptr);   // the screen is gone either way
        result->release();
    }
}

TEST_F(GameOverLayerTest, AReviveWithoutThreeDiamondsOpensTheShopOverTheHiddenLossScreen) {
    // One short of the price of 3, so "yes" must open the shop and leave these 2 untouched.
    player().setGold(2);
    GameOverLayer* result = show(GameOverLayer::LOSS);
    tapWidget(result, "yes");
    frames(10);
    EXPECT_EQ(player().getGold(), 2);
    EXPECT_FALSE(player().getFuHuoOn());
    EXPECT_TRUE(player().getGamingShopType());
    // The loss screen stays in the scene with only its root hidden, because the revive is not
    // settled until the shop closes.
    EXPECT_EQ(result->getParent(), scene_);
    EXPECT_FALSE(result->getRoot()->isVisible());
    ShopLayer* shop = nullptr;
    // The shop is a sibling of the loss screen, so it is looked for among the scene's children.
    for (eng::Node* child : scene_->getChildren()) {
        if (auto* s = dynamic_cast<ShopLayer*>(child)) shop = s;
    }
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 100);

    // Diamonds bought in the shop: closing it takes the 3 and revives.
    player().setGold(5);
    eng::ui::Widget* close = shop->findWidget("bg/close");
    ASSERT_NE(close, nullptr);
    tap(centreOf(close));
    frames(20);
    // 5 less the price of 3.
    EXPECT_EQ(player().getGold(), 2);
    EXPECT_TRUE(player().getFuHuoOn());
    EXPECT_EQ(hubArrivals(), 0);
}

TEST_F(GameOverLayerTest, WithoutItsLayoutTheScreenLeavesByItselfKeepingTheResult) {
    // With only an empty directory to search, no layout is found and there is no button to tap, so
    // the payout and the exit must happen without input.
    testsupport::TempDir empty;
    eng::FileUtils::getInstance().setSearchPaths({empty.path() + "/"});
    show(GameOverLayer::WIN);
    frames(20);
    // The search paths are shared by the whole process, so they are put back before a later test
    // needs its layouts.
    eng::FileUtils::getInstance().setSearchPaths({std::string(BL_ASSET_DIR) + "/"});
    EXPECT_EQ(hubArrivals(), 1);
    EXPECT_EQ(player().getMoney(), 1044);
    EXPECT_EQ(stages().getCurrnetStage(), 6);
}

}   // namespace
