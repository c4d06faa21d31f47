// The hub opens gem synthesis, the lottery and the exchange shop from their
// building or header control: the right screen, at its depth and tag, as the
// one open pop-up; without its layout a screen is not made and nothing opens.
#include <functional>

#include <gtest/gtest.h>

#include "src/economy/ChouJiangLayer.h"
#include "src/economy/GemUpgradeLayer.h"
#include "src/economy/ShopLayer.h"
#include "tests/game/TestSupport.h"
#include "tests/game/economy/TableScreenTest.h"

namespace {

class HubEconomyEntries : public TableScreenTest {};

TEST_F(HubEconomyEntries, EachControlOpensItsScreen) {
    struct Case {
        const char* control;
        int tag, zOrder;
        std::function<bool(eng::Node*)> isTheScreen;
    } cases[] = {
        {"ScrollView/map_2/Button_6", 6, 1, [](eng::Node* n) { return dynamic_cast<GemUpgradeLayer*>(n) != nullptr; }},
        {"ScrollView/map_2/Button_4", 4, 0, [](eng::Node* n) { return dynamic_cast<ChouJiangLayer*>(n) != nullptr; }},
        {"playerHead/Panel", 2, 1,
         [](eng::Node* n) {
             auto* shop = dynamic_cast<ShopLayer*>(n);
             return shop && shop->getCurrentTab() == ShopLayer::DIAMOND_TAB;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        openHubAfterTheTutorial();
        player().setLayerOpenType(false);
        tapWidget(hubWidget(c.control));
        eng::Node* screen = hub()->getChildByTag(c.tag);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.isTheScreen(screen));
        EXPECT_EQ(screen->getLocalZOrder(), c.zOrder);
        EXPECT_TRUE(player().getLayerOpenType());
    }
}

TEST_F(HubEconomyEntries, WithoutItsLayoutAScreenIsNotMadeAndNothingOpens) {
    testsupport::TempDir empty;
    testsupport::useAssets(empty.path() + "/");
    EXPECT_EQ(GemUpgradeLayer::create(), nullptr);
    EXPECT_EQ(ChouJiangLayer::create(), nullptr);
    EXPECT_EQ(ShopLayer::create(), nullptr);
    testsupport::useAssets(std::string(BL_ASSET_DIR) + "/");

    openHubAfterTheTutorial();
    testsupport::useAssets(empty.path() + "/");
    tapWidget(hubWidget("playerHead/Panel"));
    testsupport::useAssets(std::string(BL_ASSET_DIR) + "/");
    EXPECT_EQ(hub()->getChildByTag(2), nullptr);
    EXPECT_FALSE(player().getLayerOpenType());
}

}   // namespace
