// Hero roster progress and the gem-socketing rule.
#include <vector>

#include <gtest/gtest.h>

#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "tests/game/TestSupport.h"

namespace {

// Gem items by type: item id = 40 + type, so items of different types never collide.
constexpr int gemOfType(int type) {
    // Type 3 gives item 43, and types 1 to 7 give 41 to 47, the same range that the suite set-up
    // marks as gems.
    return 40 + type;
}
// A second gem of type 3 under another id, so a test can tell a replacement by the same type from
// putting the same item back.
constexpr int SECOND_TYPE3_GEM = 60;
constexpr int NOT_A_GEM = 1;

// Gives a test 16 heroes with equal base values over a fresh store. The heroes object belongs to
// the test, but the item table is shared by the whole process, so the set-up puts its counts back.
class RosterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The item table is a process-wide singleton: fill it once.
        static std::vector<_ItemInfo> items(64);
        auto* table = CSingleton<CItemInfo>::getInstance();
        // A table that already has rows is left alone, so running the suite set-up again does not
        // add rows twice.
        if (!table->getItemInfo().empty()) return;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            items[i].id = i;
            // Items 41 to 47 become gem types 1 to 7. Item 40 would be type 0, which means "not a
            // gem", so the range starts above it.
            items[i].gemType = (i > 40 && i <= 47) ? i - 40 : 0;
            table->addItemInfo(&items[i]);
        }
        // Item 60 lies outside the 41 to 47 range, so its type has to be set by hand.
        items[SECOND_TYPE3_GEM].gemType = 3;
    }

    void SetUp() override {
        testsupport::freshStore(dir.path());
        for (auto& h : records) {
            h = _HeroInfo();
            h.hp = 4;
            h.atk = 2;
            heroes.addHeroInfo(&h);
        }
        // Loading comes after the store is emptied and the 16 rows are added, so the heroes start
        // from the first-launch defaults.
        heroes.load();
        auto* items = CSingleton<CItemInfo>::getInstance();
        // Counts left in the shared table by an earlier test are overwritten. Starting at 5 makes
        // a returned gem show as exactly 6.
        for (int i = 0; i < 64; ++i) items->setItemCount(i, 5);
    }

    // Writes the six slots directly, without taking gems from the inventory, then saves the hero.
    // The vector must have at least six entries, because indices 0 to 5 are read unchecked.
    void socket(int hero, std::vector<int> slots) {
        for (int s = 0; s < 6; ++s) heroes.setGemId(hero, s, slots[static_cast<std::size_t>(s)]);
        heroes.save(hero);
    }
    int count(int item) { return CSingleton<CItemInfo>::getInstance()->getItemCount(item); }
    // The fallback -777 stands for "no such key". It must differ from -1, which is the stored
    // value of an empty slot.
    int stored(const char* key, int fallback = -777) {
        return eng::SettingsStore::getInstance()->getInt(key, fallback);
    }

    testsupport::TempDir dir;
    // Declared before heroes, so the rows are destroyed after the object that was given their
    // addresses. The vector must not grow, or those addresses would go stale.
    std::vector<_HeroInfo> records = std::vector<_HeroInfo>(16);
    CHeroInfo heroes;
};

TEST_F(RosterTest, FirstLaunchDefaults) {
    // The first and the last of the 16 rows.
    for (int h : {0, 15}) {
        EXPECT_EQ(heroes.getLevel(h), 1);
        EXPECT_EQ(heroes.getExp(h), 0);
        EXPECT_FALSE(heroes.getActive(h));
        EXPECT_FALSE(heroes.getBattle(h));
        EXPECT_EQ(heroes.getHelpHeroId(h), -1);
        EXPECT_EQ(heroes.getHP(h), 4);   // the table's base values
        EXPECT_EQ(heroes.getAtk(h), 2);
        EXPECT_EQ(heroes.getGems(h), std::vector<int>(6, -1));
    }
}

TEST_F(RosterTest, SettersIgnoreNegativesAndEveryChangeIsStored) {
    heroes.setLevel(1, 5);
    heroes.setLevel(1, -1);
    heroes.addExp(1, 700);
    heroes.addExp(1, -900);   // adders have no bounds
    // Reads back as 7: the given 3 counts on top of the table's 4. The attack works out the same
    // way, 2 + 2 = 4.
    heroes.setHP(1, 3);
    heroes.addAtk(1, 2);
    heroes.setHelpHeroId(1, 4);
    heroes.setHelpHeroId(1, -1);   // ignored: there is no way back to "none" through it
    heroes.setActive(1, true);
    heroes.setBattle(1, true);
    EXPECT_EQ(heroes.getLevel(1), 5);
    EXPECT_EQ(heroes.getExp(1), -200);
    EXPECT_EQ(heroes.getHP(1), 7);
    EXPECT_EQ(heroes.getAtk(1), 4);
    EXPECT_EQ(heroes.getHelpHeroId(1), 4);

    testsupport::reopenStore();
    CHeroInfo restarted;
    // A second roster over the same rows stands in for the next launch; its values have to come
    // from the reopened store.
    for (auto& h : records) restarted.addHeroInfo(&h);
    restarted.load();
    EXPECT_EQ(restarted.getLevel(1), 5);
    EXPECT_EQ(restarted.getExp(1), -200);
    EXPECT_EQ(restarted.getHP(1), 7);
    EXPECT_EQ(restarted.getAtk(1), 4);
    EXPECT_TRUE(restarted.getActive(1));
    EXPECT_TRUE(restarted.getBattle(1));
    EXPECT_EQ(restarted.getHelpHeroId(1), 4);
}

TEST_F(RosterTest, GemKeysPutTheSlotDigitRightAfterTheHero) {
    // Hero and slot are joined without a separator: hero 1, slot 5 gives "heroGem15", while hero
    // 15, slot 0 gives "heroGem150". Changing the format would lose the gems in existing saves.
    heroes.setGemId(1, 5, gemOfType(1));
    heroes.setGemId(15, 0, gemOfType(2));
    heroes.save();
    EXPECT_EQ(stored("heroGem15"), gemOfType(1));
    EXPECT_EQ(stored("heroGem150"), gemOfType(2));
    EXPECT_EQ(stored("heroLevel15"), 1);
}

TEST_F(RosterTest, SocketingRule) {
    const int g3 = SECOND_TYPE3_GEM;
    struct Case {
        const char* name;
        std::vector<int> before;
        int gem;
        std::vector<int> after;
        int returned;   // the gem given back to the inventory, 0 for none
    };
    const Case cases[] = {
        {"all empty: slot 0", {-1, -1, -1, -1, -1, -1}, gemOfType(3), {gemOfType(3), -1, -1, -1, -1, -1}, 0},
        {"same type replaces in place", {-1, -1, -1, -1, gemOfType(3), -1}, g3, {-1, -1, -1, -1, g3, -1}, gemOfType(3)},
        {"other types: lowest empty slot",
         {gemOfType(1), -1, gemOfType(2), -1, -1, -1},
         gemOfType(3),
         {gemOfType(1), gemOfType(3), gemOfType(2), -1, -1, -1},
         0},
        {"zero counts as empty",
         {0, gemOfType(1), -1, -1, -1, -1},
         gemOfType(3),
         {gemOfType(3), gemOfType(1), -1, -1, -1, -1},
         0},
        {"six other types: not socketed",
         {gemOfType(1), gemOfType(2), gemOfType(4), gemOfType(5), gemOfType(6), gemOfType(7)},
         gemOfType(3),
         {gemOfType(1), gemOfType(2), gemOfType(4), gemOfType(5), gemOfType(6), gemOfType(7)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket(2, c.before);
        // The expected slots differ from the starting ones exactly when the gem goes in, so this
        // also decides whether one gem must leave the inventory.
        const bool socketed = c.after != c.before;
        // Read anew for each case, because the cases share one inventory. Gem 43 goes from 5 to 4
        // in the first case and back to 5 when the second returns it.
        const int gemCount = count(c.gem);
        const int returnedCount = c.returned ? count(c.returned) : 0;
        heroes.setGems(2, c.gem);
        EXPECT_EQ(heroes.getGems(2), c.after);
        EXPECT_EQ(count(c.gem), gemCount - (socketed ? 1 : 0));
        if (c.returned) {
            EXPECT_EQ(count(c.returned), returnedCount + 1);
        }
        testsupport::reopenStore();
        // Slots 4 and 1 of hero 2 are the ones changed by the second and third cases.
        EXPECT_EQ(stored("heroGem24"), c.after[4]);   // saved at once
        EXPECT_EQ(stored("heroGem21"), c.after[1]);
    }
}

TEST_F(RosterTest, NonGemsAndEmptySlotsChangeNothing) {
    socket(3, {gemOfType(1), -1, -1, -1, -1, -1});
    // With the key erased, any later save of hero 3 would bring it back, so a missing key proves
    // that nothing was saved.
    eng::SettingsStore::getInstance()->erase("heroGem30");
    eng::SettingsStore::getInstance()->commit();

    heroes.setGems(3, NOT_A_GEM);   // gem type 0: not even saved
    EXPECT_EQ(stored("heroGem30"), -777);
    heroes.removeGem(3, 1);   // an empty slot: nothing, no save
    EXPECT_EQ(stored("heroGem30"), -777);
    EXPECT_EQ(count(NOT_A_GEM), 5);

    heroes.removeGem(3, 0);   // a gem goes back to the inventory
    EXPECT_EQ(heroes.getGemId(3, 0), -1);
    EXPECT_EQ(count(gemOfType(1)), 6);
    EXPECT_EQ(stored("heroGem30"), -1);
}

TEST_F(RosterTest, OutOfRangeIndicesAreHarmless) {
    // Hero 99 and hero -1 are outside the roster, and slots 6 and -1 outside the six. Writes there
    // are dropped, and reads give 0 for a level and -1 for a gem.
    heroes.setLevel(99, 3);
    heroes.setGems(-1, gemOfType(1));
    heroes.removeGem(0, 6);
    heroes.setGemId(0, -1, gemOfType(1));
    EXPECT_EQ(heroes.getLevel(99), 0);
    EXPECT_EQ(heroes.getGemId(0, 6), -1);
    EXPECT_EQ(heroes.getGems(0), std::vector<int>(6, -1));
}

}   // namespace
