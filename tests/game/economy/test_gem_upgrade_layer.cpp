// Gem synthesis on the real layout and item table: choosing a gem and pressing
// the synthesis button through taps, the coins and the gems changed in one
// commit at the press, every refusal, the tutorial steps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/Text.h"
#include "src/economy/GemUpgradeLayer.h"
#include "tests/game/economy/TableScreenTest.h"

namespace {

// Drives the gem synthesis screen with taps and then checks both the running objects and the
// values in the settings store. A test sets gem counts and coins first, opens the screen, lets the
// opening frames pass, chooses a row and presses the button. Payment falls in the press itself,
// while the prompt follows a second later, so the tests count frames to tell the two moments
// apart. Tests that close the screen and look at it afterwards retain it first.
constexpr int SECOND = 50;   // frames
// Item ids along the ruby line: synthesis turns a gem into the one whose id is 7 higher, as 32
// into 39 and 60 into 67.
constexpr int ROUGH_RUBY = 32, RUBY = 39, BRILLIANT_RUBY = 60, LEGENDARY_RUBY = 67;

class GemUpgradeLayerTest : public TableScreenTest {
protected:
    // The player's only gems.
    static void own(int gem, int count) {
        // All four ids are zeroed because a synthesis also adds the next grade: the case with gem
        // 60 leaves one gem 67 behind, which would show up as a second row later. A gem used by a
        // new case, and the gem made from it, belong in this list too.
        for (int id : {ROUGH_RUBY, RUBY, BRILLIANT_RUBY, LEGENDARY_RUBY}) items().setItemCount(id, 0);
        items().setItemCount(gem, count);
    }
    GemUpgradeLayer* open() {
        GemUpgradeLayer* gems = GemUpgradeLayer::create();
        scene_->addChild(gems, 1, 6);
        // Raised by hand because no hub opens the screen here; closing is expected to lower it
        // again.
        player().setLayerOpenType(true);
        frames(OPENING_FRAMES);
        return gems;
    }
    static void choose(GemUpgradeLayer* gems, int row) { tapWidget(gems->findWidget("Button", gems->getRow(row))); }
    static void synthesise(GemUpgradeLayer* gems) { tapWidget(gems->findWidget("Info/stage_hero_Info/Button_58")); }
    static std::string text(GemUpgradeLayer* gems, const std::string& path) {
        eng::ui::Widget* w = gems->findWidget(path);
        if (auto* t = dynamic_cast<eng::ui::Text*>(w)) return t->getString();
        if (auto* t = dynamic_cast<eng::ui::DigitAtlasText*>(w)) return t->getString();
        return "<none>";
    }
    // An icon is recognised as the slot's child with tag 150. The slot must exist in the layout,
    // as the lookup's result is used directly.
    static bool slotHasIcon(GemUpgradeLayer* gems, const char* slot) {
        return gems->findWidget(std::string("Info/stage_hero_Info/") + slot)->getChildByTag(150) != nullptr;
    }
};

// State before and after one attempt. A success takes two gems and the price and adds one gem of
// the next grade: 3 gems 60 and 3200 coins become 1 gem 60, 0 coins and 1 gem 67. A refusal leaves
// coins and count alone. A nextCountAfter of -1 skips the check of the next gem, for the top
// grade.
struct Synthesis {
    const char* what;
    int gem, count, coins;
    const char* prompt;
    int coinsAfter, countAfter, nextCountAfter;
};

const Synthesis SYNTHESES[] = {
    {"two rough rubies and exactly 200 coins", ROUGH_RUBY, 2, 200, "恭喜你获得1个红宝石", 0, 0, 1},
    {"199 coins are not enough", ROUGH_RUBY, 2, 199, "金币不足", 199, 2, 0},
    {"a single gem cannot be chosen", ROUGH_RUBY, 1, 5000, "合成材料不足", 5000, 1, 0},
    {"grade 5 costs 3200", BRILLIANT_RUBY, 3, 3200, "恭喜你获得1个传说的红宝石", 0, 1, 1},
    {"grade 6 is the top, however many", LEGENDARY_RUBY, 9, 5000, "已合成到最高级", 5000, 9, -1},
};

TEST_F(GemUpgradeLayerTest, ChoosingAndSynthesisingPaysOrRefuses) {
    for (const Synthesis& c : SYNTHESES) {
        SCOPED_TRACE(c.what);
        own(c.gem, c.count);
        player().setMoney(c.coins);
        GemUpgradeLayer* gems = open();
        // With one kind of gem owned, row 0 is sure to be the gem of this case.
        ASSERT_EQ(gems->getOwnedGems().size(), 1u);
        trace_.clear();
        choose(gems, 0);
        // Pressed even if the choice was refused, so the exact comparison below also proves that
        // the two taps together give one prompt, not two.
        synthesise(gems);
        frames(2 * SECOND + 5);

        EXPECT_EQ(traced("prompt"), std::vector<std::string>{c.prompt});
        EXPECT_EQ(player().getMoney(), c.coinsAfter);
        EXPECT_EQ(items().getItemCount(c.gem), c.countAfter);
        EXPECT_EQ(stored("money"), c.coinsAfter);
        EXPECT_EQ(stored(itemKey(c.gem)), c.countAfter);
        if (c.nextCountAfter >= 0) {
            EXPECT_EQ(stored(itemKey(c.gem + 7)), c.nextCountAfter);
        }
        gems->removeFromParent();
    }
}

TEST_F(GemUpgradeLayerTest, ThePressPaysAndMakesTheGemInOneCommitAndTheResultShowsAfter) {
    own(ROUGH_RUBY, 2);
    player().setMoney(200);
    GemUpgradeLayer* gems = open();
    choose(gems, 0);
    EXPECT_EQ(gems->getChosenRow(), 0);
    EXPECT_TRUE(slotHasIcon(gems, "left"));
    EXPECT_TRUE(slotHasIcon(gems, "hecheng"));
    EXPECT_EQ(text(gems, "Info/stage_hero_Info/left/num_1"), "2");
    EXPECT_EQ(text(gems, "Info/stage_hero_Info/right/num_1"), "200");
    EXPECT_EQ(text(gems, "Info/stage_hero_Info/right/num_2"), "<200");
    EXPECT_EQ(text(gems, "Info/stage_hero_Info/Label_1"), "红宝石");

    // Coins and gems change together: a kill right after the press keeps all of it or none.
    const long commits = eng::SettingsStore::getInstance()->getCommitCount();
    synthesise(gems);   // the tap's frame counts as the first of the two seconds
    EXPECT_EQ(eng::SettingsStore::getInstance()->getCommitCount(), commits + 1);
    EXPECT_EQ(stored("money"), 0);
    EXPECT_EQ(stored(itemKey(ROUGH_RUBY)), 0);
    EXPECT_EQ(stored(itemKey(RUBY)), 1);
    synthesise(gems);   // pressed again while the result shows: nothing more is taken
    // The two taps took a frame each, so 47 more make 49 and nothing shows yet; the next frame is
    // the 50th, one second after the first press.
    frames(SECOND - 3);
    EXPECT_TRUE(traced("prompt").empty());
    frames(1);
    EXPECT_EQ(traced("prompt"), std::vector<std::string>{"恭喜你获得1个红宝石"});
    EXPECT_EQ(gems->getChosenRow(), -1);
    // Plays out the remaining second, so a late effect of the repeated press would show in the
    // counts.
    frames(SECOND);
    EXPECT_EQ(items().getItemCount(ROUGH_RUBY), 0);
    EXPECT_EQ(items().getItemCount(RUBY), 1);
    EXPECT_EQ(player().getMoney(), 0);

    // The rough rubies left the list; the ruby is listed with its count.
    ASSERT_EQ(gems->getOwnedGems().size(), 1u);
    EXPECT_EQ(gems->getOwnedGems()[0]->id, RUBY);
    EXPECT_TRUE(gems->getRow(0)->isVisible());
    EXPECT_EQ(gems->findWidget<eng::ui::DigitAtlasText>("counterNumNum", gems->getRow(0))->getString(), "1");
    EXPECT_FALSE(gems->getRow(1)->isVisible());
    EXPECT_FALSE(slotHasIcon(gems, "hecheng"));
    EXPECT_FALSE(gems->findWidget("Info/stage_hero_Info/left/num_1")->isVisible());
}

TEST_F(GemUpgradeLayerTest, WithoutGemsTheListIsEmptyAndTheButtonDoesNothing) {
    // The coins are ample, so the press has no effect for want of a chosen gem, not of money.
    player().setMoney(1000);
    GemUpgradeLayer* gems = open();
    EXPECT_TRUE(gems->getOwnedGems().empty());
    EXPECT_FALSE(gems->getRow(0)->isVisible());
    trace_.clear();
    synthesise(gems);
    frames(2 * SECOND + 5);
    EXPECT_TRUE(traced("prompt").empty());
    EXPECT_EQ(player().getMoney(), 1000);
    EXPECT_FALSE(slotHasIcon(gems, "left"));
    EXPECT_FALSE(slotHasIcon(gems, "hecheng"));
    EXPECT_EQ(text(gems, "Info/stage_hero_Info/Label_1"), "");
}

TEST_F(GemUpgradeLayerTest, ClosingWhileTheResultShowsKeepsThePaidGem) {
    own(ROUGH_RUBY, 3);
    player().setMoney(500);
    GemUpgradeLayer* gems = open();
    // Closing drops the scene's reference; this one keeps the layer alive for getParent() until
    // the release at the end.
    gems->retain();
    choose(gems, 0);
    synthesise(gems);
    tapWidget(gems->findWidget("Info/close"));
    frames(SECOND / 2);
    EXPECT_EQ(gems->getParent(), nullptr);
    EXPECT_FALSE(player().getLayerOpenType());
    // 500 - 200 coins and 3 - 2 rough rubies: the press already stored them, so closing before the
    // prompt loses nothing.
    EXPECT_EQ(stored("money"), 300);
    EXPECT_EQ(stored(itemKey(ROUGH_RUBY)), 1);
    EXPECT_EQ(stored(itemKey(RUBY)), 1);
    gems->release();
}

TEST_F(GemUpgradeLayerTest, TheTutorialRunsFrom37To40) {
    guide().setGuideNum(37);
    own(ROUGH_RUBY, 2);
    player().setMoney(200);
    GemUpgradeLayer* gems = open();
    gems->retain();
    ASSERT_NE(gems->getChildByTag(500), nullptr);   // the step's rectangle lies on the first row's button
    choose(gems, 0);
    // Each action moves one step: the choice 37 to 38, the finished synthesis 38 to 39, the close
    // 39 to 40.
    EXPECT_EQ(guide().getGuideNum(), 38);
    ASSERT_NE(gems->getChildByTag(500), nullptr);
    synthesise(gems);
    frames(SECOND);
    EXPECT_EQ(guide().getGuideNum(), 39);
    frames(SECOND);
    tapWidget(gems->findWidget("Info/close"));
    frames(SECOND / 2);
    EXPECT_EQ(gems->getParent(), nullptr);
    EXPECT_EQ(guide().getGuideNum(), 40);
    EXPECT_EQ(stored("playerGuideNum"), 40);
    EXPECT_NE(scene_->getChildByTag(500), nullptr);   // overlay 40 on the hub
    EXPECT_EQ(stored("money"), 0);
    gems->release();
}

}   // namespace
