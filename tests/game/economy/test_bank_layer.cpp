// The bank on the shipped tables and layout, driven by taps on its real
// widgets: which items are listed, hero cards, the gem level rule, chests
// paying their drop lists roll by roll, sockets, the hero-count achievements,
// the tutorial steps and closing.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "src/app/PercentRoll.h"
#include "src/data/DropListInfo.h"
#include "src/economy/AchievementLayer.h"
#include "src/economy/BankLayer.h"
#include "src/screen/PlayerGuide.h"
#include "tests/game/economy/HeroTableScreenTest.h"

namespace {

// Timed steps are counted in frames at this rate, so the half second that closing takes is 25
// frames.
constexpr int FRAMES_PER_SECOND = 50;

// Items of the shipped table used below.
constexpr int WOOD_CHEST = 0, GEM_BAG = 6;                 // drop lists 0 and 6 (1 and 3 rolls)
constexpr int SWORD_CARD = 10, SHADOW_CARD = 11;           // heroes 0 and 1
constexpr int SPRINT = 15, RAW_RUBY = 32;                  // categories 1 and 3: never listed
constexpr int ASSIST_CARD = 31, BADGE = 74, MAP = 78;      // categories 5 and 6: no button
constexpr int RUBY = 39, EMERALD = 42, LEGEND_RUBY = 67;   // gems: attack 2, HP 2, attack 6

// Fixture for the bank. Tests first write stored keys with useHero(), own() or the store helpers,
// then call open(), then act through taps and read back the store, the traced prompts and the
// widgets. State written after open() would not pass through its reload().
class BankLayerTest : public HeroTableScreenTest {
protected:
    // The hero in use: hero 0, owned, at this level.
    void useHero(int level) {
        // Three keys together describe the hero in use: owned, chosen for battle, and its level.
        // The gem tests depend on the level, and hero 0 being active is what makes its own card a
        // duplicate.
        storeBool("heroActive0", true);
        storeBool("heroBattle0", true);
        storeInt("heroLevel0", level);
    }
    void own(int item, int count) { storeInt(itemKey(item), count); }

    // Opened as the hub opens it.
    BankLayer* open() {
        // Reloading comes before create() so that the new screen is built from the keys the test
        // has just stored.
        reload();
        BankLayer* bank = BankLayer::create();
        scene_->addChild(bank, 0, 5);
        // The opener raises the pop-up flag, not create(). The closing tests can therefore check
        // that the layer itself lowers it again.
        player().setLayerOpenType(true);
        frames(1);
        return bank;
    }
    // The position in getShownItems() is also the index for getRow() and getRowButton(). The
    // result is -1 when the item is not listed, which tests also use to check that a spent card
    // has gone.
    static int rowOf(BankLayer* bank, int item) {
        const auto& shown = bank->getShownItems();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i]->id == item) return static_cast<int>(i);
        return -1;
    }
    void use(BankLayer* bank, int item) {
        // The row is looked up afresh on each use because spending or returning an item changes
        // the list and can shift the rows below it. A failed assertion leaves only this helper, so
        // the calling test continues.
        const int row = rowOf(bank, item);
        ASSERT_GE(row, 0) << "item " << item << " is not listed";
        tapWidget(bank->getRowButton(row));
    }
    static std::vector<int> shownIds(BankLayer* bank) {
        std::vector<int> ids;
        for (const _ItemInfo* item : bank->getShownItems()) ids.push_back(item->id);
        return ids;
    }
    // Gives null both when the node has no child with the guide tag and when that child is of
    // another type, so a non-null result means a real overlay.
    static PlayerGuide* overlayOn(eng::Node* node) {
        return dynamic_cast<PlayerGuide*>(node->getChildByTag(CScreenLayer::GUIDE_TAG));
    }
};

TEST_F(BankLayerTest, ListsOwnedItemsExceptUncategorisedOnesBattleItemsAndRawGemsAndHidesTheButtonsOfKeepsakes) {
    useHero(1);
    // The items are stored out of id order on purpose. The expected list is 0, 11, 31, 74, so the
    // rows follow ascending ids and not the order in which the items were stored.
    for (int item : {BADGE, SPRINT, RAW_RUBY, ASSIST_CARD, WOOD_CHEST, SHADOW_CARD, MAP}) own(item, 2);
    // A count of zero must keep an item out of the list even though RUBY is of a kind that is
    // listed when owned.
    own(RUBY, 0);
    // The shipped table has no item of category -1; one made so for this test.
    _ItemInfo* unlisted = items().getInfoById(MAP);
    const int category = unlisted->category;
    // The item table is shared, so the category is changed only while the screen opens. Putting it
    // back at once is enough, because the list has been built by then and nothing later in this
    // test rebuilds it.
    unlisted->category = -1;
    BankLayer* bank = open();
    unlisted->category = category;

    EXPECT_EQ(shownIds(bank), (std::vector<int>{WOOD_CHEST, SHADOW_CARD, ASSIST_CARD, BADGE}));
    struct Row {
        int item;
        bool button;
    } rows[] = {{WOOD_CHEST, true}, {SHADOW_CARD, true}, {ASSIST_CARD, false}, {BADGE, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        const int i = rowOf(bank, r.item);
        EXPECT_TRUE(bank->getRow(i)->isVisible());
        EXPECT_EQ(bank->getRowButton(i)->isVisible(), r.button);
    }
    // Rows beyond the owned items stay hidden: one row per listable item exists.
    EXPECT_GT(bank->getRowCount(), 4);
    // Four items are shown in rows 0 to 3, so row 4 is the first one without an item.
    EXPECT_FALSE(bank->getRow(4)->isVisible());
}

TEST_F(BankLayerTest, AHeroCardSummonsOnceAndIsRefusedForAHeroAlreadyActive) {
    struct Case {
        const char* name;
        int card;
        int cardsAfter;
        const char* prompt;
    } cases[] = {
        {"new hero", SHADOW_CARD, 0, "成功召唤暗影刺客，可在英雄祭坛查看"},
        {"already active", SWORD_CARD, 1, "该英雄已激活"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once and will run TearDown() once more at the end.
        // The explicit pair gives each case a fresh store and scene, so both methods have to
        // tolerate being repeated.
        SetUp();
        useHero(1);
        own(c.card, 1);
        BankLayer* bank = open();
        use(bank, c.card);
        // The whole list of prompts is compared, so a second prompt from the same tap fails the
        // case as well as a wrong text.
        EXPECT_EQ(traced("prompt"), std::vector<std::string>{c.prompt});
        EXPECT_EQ(stored(itemKey(c.card)), c.cardsAfter);
        // Card 11 gives heroActive1, which the summon must set. Card 10 gives heroActive0, which
        // useHero() had set already and the refusal must leave alone.
        EXPECT_TRUE(storedBool("heroActive" + std::to_string(c.card - 10)));
        // A spent card leaves the list.
        EXPECT_EQ(rowOf(bank, c.card) >= 0, c.cardsAfter > 0);
        TearDown();
    }
}

TEST_F(BankLayerTest, AGemNeedsItsHeroLevel) {
    // The cases sit on both sides of each limit: RUBY is refused at level 5 and accepted at 6,
    // LEGEND_RUBY is refused at 9 and accepted at 10. A refusal costs nothing, so the gem count
    // stays 1.
    struct Case {
        int gem, heroLevel;
        bool socketed;
        std::vector<std::string> prompts;
    } cases[] = {
        {RUBY, 5, false, {"英雄等级不足"}},
        {RUBY, 6, true, {}},
        {LEGEND_RUBY, 9, false, {"英雄等级不足"}},
        {LEGEND_RUBY, 10, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gem " << c.gem << " at level " << c.heroLevel);
        SetUp();
        useHero(c.heroLevel);
        own(c.gem, 1);
        BankLayer* bank = open();
        use(bank, c.gem);
        EXPECT_EQ(traced("prompt"), c.prompts);
        // A value of -1 stands for an empty socket. The mark checked below is the opposite of a
        // filled socket: visible while it is empty, hidden once a gem is in.
        EXPECT_EQ(stored("heroGem00"), c.socketed ? c.gem : -1);
        EXPECT_EQ(stored(itemKey(c.gem)), c.socketed ? 0 : 1);
        EXPECT_EQ(bank->getSocketMark(0)->isVisible(), !c.socketed);
        TearDown();
    }
}

TEST_F(BankLayerTest, AGemAboveTheTopGradeIsNeitherSocketedNorRefused) {
    // Level 10 is enough for this gem with its own grade, so the outcome here comes from the
    // altered grade and not from a low level.
    useHero(10);
    own(LEGEND_RUBY, 1);
    _ItemInfo* gem = items().getInfoById(LEGEND_RUBY);
    const int grade = gem->grade;
    gem->grade = 7;
    BankLayer* bank = open();
    use(bank, LEGEND_RUBY);
    // The grade is restored only after the tap, since the rule is applied when the gem is used and
    // not when the list is built.
    gem->grade = grade;
    EXPECT_TRUE(traced("prompt").empty());
    EXPECT_EQ(stored("heroGem00"), -1);
    EXPECT_EQ(stored(itemKey(LEGEND_RUBY)), 1);
}

// Which drop-list entry each roll pays is read off the list's bounds here, the
// way a designer reads the table: the first range [previous bound, bound) of
// entries 0-11 holding the roll, entry 12 from the bound of 11 up.
int entryPaying(const _DropList& list, int roll) {
    // The step expression reads the bound of the entry just passed before k moves on, so lower is
    // the previous bound. With bounds 10 and 30, a roll of 10 fails 10 < 10 at entry 0 and is then
    // found in [10, 30) at entry 1.
    for (int k = 0, lower = 0; k <= 11; lower = list.entries[k][1], ++k)
        if (roll >= lower && roll < list.entries[k][1]) return k;
    return 12;
}

TEST_F(BankLayerTest, AChestPaysEachRollOfItsDropListWithOnePromptAndOneCredit) {
    for (int chest : {WOOD_CHEST, GEM_BAG}) {
        for (long seed : {1L, 7L, 2024L}) {
            SCOPED_TRACE(testing::Message() << "chest " << chest << ", seed " << seed);
            SetUp();
            useHero(1);
            // Two chests are owned so that one is left after opening, which shows that a use
            // spends exactly one however many rolls it pays.
            own(chest, 2);
            BankLayer* bank = open();
            const _DropList& list = *DropListInfo::getInstance()->getDropListInfoById(chest);
            ASSERT_EQ(list.draws, chest == GEM_BAG ? 3 : 1);

            // The expected result is worked out first from this seed, and the same seed is set
            // again before the tap. The two runs agree only if the chest takes one rollPercent()
            // per draw, in order, with no other use of the generator in between.
            srand48(seed);
            int coins = 0, diamonds = 0;
            std::vector<int> itemsPaid(items().getItemInfo().size(), 0);
            std::vector<std::string> prompts;
            for (int roll = 0; roll < list.draws; ++roll) {
                // This must stay a reference into list.entries, because the entry's index is
                // recovered below by subtracting addresses. A copy would make that subtraction
                // meaningless.
                const std::vector<int>& entry = list.entries[entryPaying(list, rollPercent())];
                const int k = static_cast<int>(&entry - list.entries.data());
                std::string name;
                // Entry 0 pays coins and entry 12 diamonds. Those between pay the item whose id is
                // in entry[0], and in all three cases entry[2] is the amount.
                if (k == 0) {
                    coins += entry[2];
                    name = "金币";
                } else if (k == 12) {
                    diamonds += entry[2];
                    name = "钻石";
                } else {
                    // Two rolls may land on the same item. The amounts are then added together,
                    // while each roll still keeps a prompt of its own.
                    itemsPaid[entry[0]] += entry[2];
                    name = items().getInfoById(entry[0])->name;
                }
                prompts.push_back("恭喜你获得" + std::to_string(entry[2]) + "个" + name);
            }
            srand48(seed);
            use(bank, chest);

            EXPECT_EQ(traced("prompt"), prompts);
            // When no roll pays a currency its key is not written and reads as -1, not 0. Diamonds
            // are stored under the key "gold", coins under "money".
            EXPECT_EQ(stored("money"), coins == 0 ? -1 : coins);
            EXPECT_EQ(stored("gold"), diamonds == 0 ? -1 : diamonds);
            for (std::size_t id = 0; id < itemsPaid.size(); ++id) {
                // The index doubles as the item id. A chest that paid out a chest of its own kind
                // would be counted correctly too, since the one left over and the ones paid are
                // summed.
                const int owned = (static_cast<int>(id) == chest ? 1 : 0) + itemsPaid[id];
                if (owned > 0) {
                    EXPECT_EQ(stored(itemKey(static_cast<int>(id))), owned) << "item " << id;
                }
            }
            TearDown();
        }
    }
}

TEST_F(BankLayerTest, AChestWhoseDropListIsMissingStaysUnopened) {
    useHero(1);
    own(WOOD_CHEST, 1);
    _ItemInfo* chest = items().getInfoById(WOOD_CHEST);
    const int link = chest->link;
    // The drop list is found through the item's link, and 999 leads to none. The chest must then
    // not be spent, so the lookup has to come before the count is reduced.
    chest->link = 999;
    BankLayer* bank = open();
    use(bank, WOOD_CHEST);
    chest->link = link;
    EXPECT_TRUE(traced("prompt").empty());
    EXPECT_EQ(stored(itemKey(WOOD_CHEST)), 1);
}

TEST_F(BankLayerTest, OpeningCountsTheActiveHeroesIntoTheHeroAchievementsOnlyWhenThereAreAny) {
    const std::vector<int> heroAchievements = {14, 15, 16, 17};
    // The test makes sense only while the shipped table gives these four achievements type 6, so
    // that is checked before anything else.
    for (int a : heroAchievements) ASSERT_EQ(achievements().getType(a), 6);
    struct Case {
        std::vector<int> active;
        // Progress starts at 3 in both cases. With two active heroes it becomes 2, so the count
        // replaces the old value instead of adding to it or keeping the higher one. With none
        // active the 3 stays.
        int progressAfter;
    } cases[] = {{{0, 3}, 2}, {{}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active.size());
        SetUp();
        for (int a : heroAchievements) storeInt("AchievePR" + std::to_string(a), 3);
        for (int h : c.active) storeBool("heroActive" + std::to_string(h), true);
        open();
        for (int a : heroAchievements) EXPECT_EQ(stored("AchievePR" + std::to_string(a)), c.progressAfter) << a;
        TearDown();
    }
}

TEST_F(BankLayerTest, THePanelAddsTheSocketedGemsAndASocketTapGivesTheGemBack) {
    useHero(6);
    storeInt("heroGem00", RUBY);      // attack +2000
    storeInt("heroGem03", EMERALD);   // HP +2000
    BankLayer* bank = open();
    // Hero 0: HP 4, attack 2.
    EXPECT_EQ(bank->getHpLabel()->getString(), "6000");
    EXPECT_EQ(bank->getAttackLabel()->getString(), "4000");
    EXPECT_FALSE(bank->getSocketMark(0)->isVisible());
    EXPECT_NE(bank->getSocketButton(0)->getChildByTag(BankLayer::ICON_TAG), nullptr);

    tapWidget(bank->getSocketButton(0));
    EXPECT_EQ(stored("heroGem00"), -1);
    EXPECT_EQ(stored(itemKey(RUBY)), 1);
    EXPECT_EQ(bank->getAttackLabel()->getString(), "2000");
    EXPECT_EQ(bank->getHpLabel()->getString(), "6000");
    EXPECT_TRUE(bank->getSocketMark(0)->isVisible());
    EXPECT_EQ(bank->getSocketButton(0)->getChildByTag(BankLayer::ICON_TAG), nullptr);
    // The gem is back in the list, ready to go in again.
    use(bank, RUBY);
    EXPECT_EQ(stored("heroGem00"), RUBY);

    tapWidget(bank->getSocketButton(2));   // empty: nothing to give back
    EXPECT_EQ(stored("heroGem02"), -1);
}

TEST_F(BankLayerTest, ARowButtonScalesWhileHeldAndActsOnlyOnRelease) {
    useHero(1);
    own(SHADOW_CARD, 1);
    BankLayer* bank = open();
    eng::ui::Button* button = bank->getRowButton(0);
    // The centre is taken before the press, while the button still has its normal scale.
    const eng::Vec2 at = centreOf(button);
    input()->touchBegan(0, at);
    EXPECT_FLOAT_EQ(button->getScale(), 1.05f);
    input()->touchEnded(0, at + eng::Vec2(400, 0));   // released elsewhere: cancelled
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(stored(itemKey(SHADOW_CARD)), 1);
}

// Each tutorial step: the hole of the step's overlay lies on the control to
// use, so a tap at its centre goes through; closing hands the next step to
// the hub underneath.
TEST_F(BankLayerTest, TutorialStepsThroughTheHolesOfTheirOverlays) {
    // The first three numbers are the guide step on opening, after the item is used and after
    // closing. An item of -1 means none, because 0 is a valid item id.
    struct Case {
        int step, used, closed;
        int card, gem;
    } cases[] = {{16, 17, 18, SHADOW_CARD, -1}, {41, 42, 43, -1, RUBY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SetUp();
        useHero(6);
        // Rows follow ids, so this card lies below SHADOW_CARD in the first case but above RUBY in
        // the second. The gem is therefore in the second row, and the hole of step 41 has to lie
        // there.
        own(ASSIST_CARD, 3);
        if (c.card >= 0) own(c.card, 1);
        if (c.gem >= 0) own(c.gem, 1);
        guide().setGuideNum(c.step);
        BankLayer* bank = open();
        // Closing takes the bank off the scene, which drops the scene's reference. The extra one
        // keeps the object alive for getParent() afterwards and is given back by release().
        bank->retain();
        ASSERT_NE(overlayOn(bank), nullptr);
        frames(FRAMES_PER_SECOND / 2);   // the opening animation has settled

        const _PlayerGuideInfo& hole = *CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(c.step);
        // The table gives a corner and a size, so half the size is added to reach the centre of
        // the hole.
        tap(eng::Vec2(hole.x + hole.width / 2, hole.y + hole.height / 2));
        frames(1);
        EXPECT_EQ(guide().getGuideNum(), c.used);
        if (c.card >= 0) {
            EXPECT_TRUE(storedBool("heroActive1"));
        }
        if (c.gem >= 0) {
            EXPECT_EQ(stored("heroGem00"), c.gem);
        }
        ASSERT_NE(overlayOn(bank), nullptr);

        const _PlayerGuideInfo& exit = *CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(c.used);
        tap(eng::Vec2(exit.x + exit.width / 2, exit.y + exit.height / 2));
        frames(FRAMES_PER_SECOND / 2 + 1);
        EXPECT_EQ(bank->getParent(), nullptr);
        EXPECT_EQ(stored("playerGuideNum"), c.closed);
        EXPECT_NE(overlayOn(scene_), nullptr);
        EXPECT_FALSE(player().getLayerOpenType());
        bank->release();
        TearDown();
    }
}

// The socketing step teaches with the gem the synthesis step made from the
// first-launch kit's two rough gems, on the level-1 hero a new player has.
TEST_F(BankLayerTest, TheTutorialSocketsTheSynthesisedKitGemAtLevelOne) {
    constexpr int KIT_ROUGH_GEM = 36, NEXT_GRADE = 7;
    const int made = KIT_ROUGH_GEM + NEXT_GRADE;
    useHero(1);
    own(ASSIST_CARD, 3);   // the kit's, listed first
    own(made, 1);
    guide().setGuideNum(41);
    BankLayer* bank = open();
    frames(FRAMES_PER_SECOND / 2);
    const _PlayerGuideInfo& hole = *CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(41);
    tap(eng::Vec2(hole.x + hole.width / 2, hole.y + hole.height / 2));
    frames(1);
    EXPECT_EQ(traced("prompt"), std::vector<std::string>{});
    EXPECT_EQ(stored("heroGem00"), made);
    EXPECT_EQ(stored("playerGuideNum"), 42);
    EXPECT_NE(bank, nullptr);
}

TEST_F(BankLayerTest, CloseWaitsHalfASecondAndReleasesThePopUpFlag) {
    useHero(1);
    BankLayer* bank = open();
    bank->retain();
    tapWidget(bank->findWidget("close"));
    // After 23 frames the screen must still be attached with its flag raised. Two more make 25,
    // the full half second, and both must be gone together.
    frames(FRAMES_PER_SECOND / 2 - 2);
    EXPECT_EQ(bank->getParent(), scene_);
    EXPECT_TRUE(player().getLayerOpenType());
    frames(2);
    EXPECT_EQ(bank->getParent(), nullptr);
    EXPECT_FALSE(player().getLayerOpenType());
    EXPECT_EQ(traced("sound"), std::vector<std::string>{"12"});
    bank->release();
}

// Without its layout there is no close button, so there is no screen either:
// the opener adds nothing and no pop-up is left open over the hub.
TEST_F(BankLayerTest, WithoutItsLayoutNeitherScreenIsMade) {
    // The assets now point to an empty directory, so no layout can be loaded. create() must return
    // null instead of a half-built layer, and callers have to test the pointer before adding it to
    // a scene.
    testsupport::TempDir empty;
    testsupport::useAssets(empty.str());
    EXPECT_EQ(BankLayer::create(), nullptr);
    EXPECT_EQ(AchievementLayer::create(), nullptr);
}

}   // namespace
