// The exchange shop on the real layout and tables: every purchase and refusal
// through a tap on the row's buy button, with the balances and stored keys
// afterwards; tabs; the tutorial's point purchase; closing from the hub and
// the in-run form's two ways out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/Text.h"
#include "src/battle/GameOverLayer.h"
#include "src/economy/ShopLayer.h"
#include "tests/game/economy/TableScreenTest.h"

namespace {

using eng::ui::Widget;

// Runs the exchange shop through taps and compares balances, labels and stored keys with expected
// values. Most tests open the shop on the fixture's scene with the pop-up flag set; the last one
// reaches it through the revive button of a lost run's result screen. Purchases come from a table
// whose rows are played one after another on the same player, so balances and item counts are set
// anew for each row. Closing works with a delay, which is why those tests count frames and hold
// their own references to nodes that may leave the scene.
constexpr int CLOSE_FRAMES = 15;   // 0.3 s

class ShopLayerTest : public TableScreenTest {
protected:
    // Opened as the hub opens it: on a tab, pop-up flag set.
    ShopLayer* open(int tab, eng::Node* parent = nullptr, int zOrder = 1) {
        ShopLayer* shop = ShopLayer::create();
        // The tab is chosen before the layer joins the scene, so the opening frames already run
        // with that tab's goods.
        shop->showLayer(tab);
        (parent ? parent : scene_)->addChild(shop, zOrder, 2);
        player().setLayerOpenType(true);
        frames(OPENING_FRAMES);
        return shop;
    }
    // Looked up below the row, because the rows' buttons share one name.
    static void buy(ShopLayer* shop, int row) { tapWidget(shop->findWidget("Button_82", shop->getRow(row))); }
    static std::string rowName(ShopLayer* shop, int row) {
        // A missing label gives an empty string, so a wrong path ends in a failed comparison and
        // not in a null access.
        auto* label = shop->findWidget<eng::ui::Text>("Image_81/Label_92", shop->getRow(row));
        return label ? label->getString() : "";
    }
    static std::string label(ShopLayer* shop, const char* name) {
        // An empty string stands for a missing label and can't pass for a balance, since a balance
        // of zero reads "0".
        auto* digits = shop->findWidget<eng::ui::DigitAtlasText>(std::string("bg/") + name);
        return digits ? digits->getString() : "";
    }
};

// One tap on a buy button, with the four balances on both sides of it. The medium coin pack, for
// example, starts with 6 diamonds and 0 coins and ends with 1 and 1100, so it costs 5. A refusal
// repeats the starting balances and expects the item count to stay 0.
struct Purchase {
    const char* what;
    int tab, row;
    int gold, money, stamina, points;   // balances before
    const char* prompt;
    int goldAfter, moneyAfter, staminaAfter, pointsAfter;
    int item, itemCount;   // the item granted (-1: none) and its count afterwards
};

// Prices are pinned from both sides where a pair of rows exists: 60 diamonds buy the ice maiden
// card and 59 don't, and likewise 5000 and 4999 coins, 10 and 9 points.
const Purchase PURCHASES[] = {
    {"ice maiden card for exactly 60", 0, 6, 60, 0, 100, 0, "成功购买冰女英雄卡", 0, 0, 100, 0, 13, 1},
    {"ice maiden card refused at 59", 0, 6, 59, 0, 100, 0, "钻石不足", 59, 0, 100, 0, 13, 0},
    {"large stamina pack adds 60", 0, 5, 10, 0, 100, 0, "成功购买大体力包", 0, 0, 160, 0, -1, 0},
    {"small coin pack", 0, 0, 1, 7, 100, 0, "成功购买小金币包", 0, 207, 100, 0, -1, 0},
    {"medium coin pack", 0, 1, 6, 0, 100, 0, "成功购买中金币包", 1, 1100, 100, 0, -1, 0},
    {"large coin pack refused at 9", 0, 2, 9, 0, 100, 0, "钻石不足", 9, 0, 100, 0, -1, 0},
    {"medium stamina pack", 0, 4, 5, 0, 3, 0, "成功购买中体力包", 0, 0, 31, 0, -1, 0},
    {"paladin card for exactly 5000 coins", 1, 0, 0, 5000, 100, 0, "成功购买圣骑士英雄卡", 0, 0, 100, 0, 12, 1},
    {"paladin card refused at 4999", 1, 0, 0, 4999, 100, 0, "金币不足", 0, 4999, 100, 0, 12, 0},
    {"assist card for exactly 10 points", 3, 7, 0, 0, 100, 10, "成功购买援助卡", 0, 0, 100, 0, 31, 1},
    {"assist card refused at 9 points", 3, 7, 0, 0, 100, 9, "成就值不足", 0, 0, 100, 9, 31, 0},
    {"white tiger card for 2000 points", 3, 0, 0, 0, 100, 2500, "成功购买白虎英雄卡", 0, 0, 100, 500, 14, 1},
};

TEST_F(ShopLayerTest, EachPurchaseTakesThePriceGrantsTheGoodAndStoresBoth) {
    for (const Purchase& c : PURCHASES) {
        SCOPED_TRACE(c.what);
        player().setGold(c.gold);
        player().setMoney(c.money);
        player().setTili(c.stamina);
        // Points are set by adding the difference to the target: with 9 left from the refused
        // assist card, the white tiger row adds 2491 to reach 2500.
        achievements().addAchievementNum(c.points - achievements().getAchievementNum());
        // Needed between rows that share an item: the first row leaves one card 13, and the
        // refusal after it expects none.
        if (c.item >= 0) items().setItemCount(c.item, 0);
        // Cleared before the shop opens, so the single sound expected below covers the opening as
        // well as the purchase.
        trace_.clear();

        ShopLayer* shop = open(c.tab);
        buy(shop, c.row);
        EXPECT_EQ(traced("prompt"), std::vector<std::string>{c.prompt});
        // The same sound is expected for a purchase and for a refusal.
        EXPECT_EQ(traced("sound"), std::vector<std::string>{"13"});

        EXPECT_EQ(player().getGold(), c.goldAfter);
        EXPECT_EQ(player().getMoney(), c.moneyAfter);
        EXPECT_EQ(player().getTili(), c.staminaAfter);
        EXPECT_EQ(achievements().getAchievementNum(), c.pointsAfter);
        // The labels show the new balances at once.
        EXPECT_EQ(label(shop, "zuanshiNum"), std::to_string(c.goldAfter));
        EXPECT_EQ(label(shop, "jinbiNum"), std::to_string(c.moneyAfter));
        EXPECT_EQ(label(shop, "tiliNum"), std::to_string(c.staminaAfter));
        EXPECT_EQ(label(shop, "chengjiuNum"), std::to_string(c.pointsAfter));

        // All four balances are read back from the store, including those the purchase should
        // leave alone.
        EXPECT_EQ(stored("gold"), c.goldAfter);
        EXPECT_EQ(stored("money"), c.moneyAfter);
        EXPECT_EQ(stored("tili"), c.staminaAfter);
        EXPECT_EQ(stored("AchieveNum"), c.pointsAfter);
        if (c.item >= 0) {
            EXPECT_EQ(stored(itemKey(c.item)), c.itemCount);
        }
        shop->removeFromParent();
    }
}

TEST_F(ShopLayerTest, TabsShowTheirGoodsAndOneHighlight) {
    struct Tab {
        const char* button;
        int tab, rows;
        const char* firstName;
        const char* lastName;
    } tabs[] = {{"bg/jinbi_1", 1, 1, "圣骑士英雄卡", "圣骑士英雄卡"},
                {"bg/chengjiu_1", 3, 8, "白虎英雄卡", "援助卡"},
                {"bg/zuanshi_2", 0, 7, "小金币包", "冰女英雄卡"}};
    ShopLayer* shop = open(ShopLayer::DIAMOND_TAB);
    // The order makes the list both shrink and grow: from 7 rows to 1, then to 8, then back to 7.
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.button);
        tapWidget(shop->findWidget(t.button));
        EXPECT_EQ(shop->getCurrentTab(), t.tab);
        EXPECT_EQ(shop->getRowCount(), t.rows);
        // The 8 row widgets stay in place and only their visibility follows the tab; coming from 8
        // goods to 7, the last row has to be hidden again.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(shop->getRow(i)->isVisible(), i < t.rows) << i;
        EXPECT_EQ(rowName(shop, 0), t.firstName);
        EXPECT_EQ(rowName(shop, t.rows - 1), t.lastName);
        // The widgets ending in _2 are the highlights, and just the one of the current tab may
        // show. The tab numbers used here are 0, 1 and 3.
        EXPECT_EQ(shop->findWidget("bg/zuanshi_2")->isVisible(), t.tab == 0);
        EXPECT_EQ(shop->findWidget("bg/jinbi_2")->isVisible(), t.tab == 1);
        EXPECT_EQ(shop->findWidget("bg/chengjiu_2")->isVisible(), t.tab == 3);
    }
    // Achievement goods carry their item icon instead of the picture; other tabs drop it again.
    tapWidget(shop->findWidget("bg/chengjiu_1"));
    EXPECT_NE(shop->getRow(0)->getChildByTag(150), nullptr);
    EXPECT_FALSE(shop->findWidget("Image_93", shop->getRow(0))->isVisible());
    EXPECT_EQ(shop->findWidget<eng::ui::Text>("Label_94", shop->getRow(0))->getString(), "消耗2000成就值");
    tapWidget(shop->findWidget("bg/zuanshi_1"));
    // The icon has to be removed on the way back, or row 0 would keep the achievement item's
    // picture over a diamond good.
    EXPECT_EQ(shop->getRow(0)->getChildByTag(150), nullptr);
}

TEST_F(ShopLayerTest, APointPurchaseMovesTheTutorialFrom18To19) {
    guide().setGuideNum(18);
    // Enough for row 7, the assist card at 10 points; a refused purchase would not test the step
    // change.
    achievements().addAchievementNum(100);
    ShopLayer* shop = open(ShopLayer::POINT_TAB);
    buy(shop, 7);
    EXPECT_EQ(guide().getGuideNum(), 19);
    EXPECT_EQ(stored("playerGuideNum"), 19);
    ASSERT_NE(shop->getChildByTag(500), nullptr);
    EXPECT_EQ(shop->getChildByTag(500)->getLocalZOrder(), 100);
}

TEST_F(ShopLayerTest, ClosingFromTheHubRemovesItAfterTheDelay) {
    struct Case {
        int step;
        bool overlay;   // overlay 44 shown on the parent
    } cases[] = {{44, true}, {101, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        guide().setGuideNum(c.step);
        ShopLayer* shop = open(ShopLayer::DIAMOND_TAB);
        // The closed shop is still asked for its parent, so the test needs a reference of its own.
        shop->retain();
        trace_.clear();
        tapWidget(shop->findWidget("bg/close"));
        tapWidget(shop->findWidget("bg/close"));   // a second press during the delay changes nothing
        EXPECT_EQ(traced("sound"), std::vector<std::string>{"12"});
        // The two taps took a frame each, so 12 more make 14 of the 15 and the shop is still
        // attached; the next two frames pass the limit.
        frames(CLOSE_FRAMES - 3);
        EXPECT_EQ(shop->getParent(), scene_);
        frames(2);
        EXPECT_EQ(shop->getParent(), nullptr);
        EXPECT_FALSE(player().getLayerOpenType());
        EXPECT_EQ(scene_->getChildByTag(500) != nullptr, c.overlay);
        // Takes away the overlay left by step 44, since the next case expects none on the same
        // scene.
        scene_->removeChildByTag(500);
        shop->release();
    }
}

// The run under a lost run's result screen: a screen of its own, as the run is.
class StandInRun : public CScreen<StandInRun> {};

// The in-run form as the loss screen's revive opens it without 3 diamonds, then closed.
TEST_F(ShopLayerTest, TheInRunFormReturnsToTheHubOrRevives) {
    // Closing with at least 3 diamonds pays 3 and revives, so 7 become 4; with fewer the balance
    // stays and the hub opens.
    struct Case {
        int gold;   // when the shop closes
        bool toHub;
        int goldAfter;
    } cases[] = {{2, true, 2}, {0, true, 0}, {3, false, 0}, {7, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // A fresh scene for each case, because the hub branch replaces the running one; scene_ has
        // to follow for the parent check further down.
        scene_ = runScene();
        StandInRun* run = StandInRun::create();
        scene_->addChild(run);
        GameOverLayer* resultScreen = GameOverLayer::create();
        resultScreen->showLayer(GameOverLayer::LOSS);
        run->addChild(resultScreen, 100);
        // Below the 3 diamonds of a revive, so the tap on "yes" leads to the shop.
        player().setGold(2);
        frames(OPENING_FRAMES);
        tapWidget(resultScreen->findWidget("yes"));

        EXPECT_TRUE(player().getGamingShopType());
        EXPECT_FALSE(resultScreen->getRoot()->isVisible());
        ShopLayer* shop = nullptr;
        // Found by its type among the run's children, as the result screen is the one that creates
        // it.
        for (eng::Node* child : run->getChildren())
            if (auto* s = dynamic_cast<ShopLayer*>(child)) shop = s;
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getLocalZOrder(), ShopLayer::REVIVE_Z_ORDER);
        EXPECT_EQ(shop->getCurrentTab(), ShopLayer::DIAMOND_TAB);
        frames(OPENING_FRAMES);

        player().setGold(c.gold);   // the shop sells no diamonds: a balance prepared for the branch
        // Going to the hub drops the old scene with the run in it, so both nodes are held until
        // the checks are done.
        run->retain();
        shop->retain();
        tapWidget(shop->findWidget("bg/close"));
        // The in-run flag falls with the tap itself, before the closing delay has passed.
        EXPECT_FALSE(player().getGamingShopType());
        frames(CLOSE_FRAMES);
        // An empty name means the test's own scene is still running.
        EXPECT_EQ(runningSceneName(), c.toHub ? "CMainScene" : "");
        EXPECT_EQ(player().getGold(), c.goldAfter);
        EXPECT_EQ(stored("gold"), c.goldAfter);
        EXPECT_EQ(player().getFuHuoOn(), !c.toHub);
        if (!c.toHub) {
            // The shop is gone and the run goes on to revive its hero.
            EXPECT_FALSE(player().getWinGameType());
            EXPECT_EQ(shop->getParent(), nullptr);
            EXPECT_EQ(run->getParent(), scene_);
        }
        shop->release();
        run->release();
        // Reset so that a revive in one case can't satisfy the check of the next one.
        player().setFuHuoOn(false);
    }
}

}   // namespace
