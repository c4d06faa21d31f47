// The altar's roster and panel through real touches: summoning with a hero
// card, deploying, the gem rule of the HP numbers, the icons replaced on every
// refresh, the tutorial steps 1-4 and closing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/ui/DigitAtlasText.h"
#include "src/data/HeroSkeleton.h"
#include "src/widgets/CHeroIcon.h"
#include "tests/game/heroes/AltarTest.h"

namespace {

using eng::ui::Widget;

// A widget that is null or of another type gives the marker text instead of a crash, so a wrong
// path or layout shows up as a readable mismatch in the comparison.
std::string textOf(Widget* label) {
    auto* atlas = dynamic_cast<eng::ui::DigitAtlasText*>(label);
    return atlas ? atlas->getString() : "<no label>";
}

// Counts direct children only. An icon nested one level deeper has to be counted from its own
// parent, which is why the refresh case asks about each holder separately.
int childrenTagged(const eng::Node* parent, int tag) {
    int n = 0;
    for (const eng::Node* c : parent->getChildren()) n += c->getTag() == tag ? 1 : 0;
    return n;
}

// Reads the altar's state through the node tree and the shared skeleton cache, so the checks see
// what is attached and visible and not just what was stored.
class HeroAltarRoster : public AltarTest {
protected:
    // Touching a cell's button: summon or deploy, whichever it offers.
    void tapCell(int hero) { tapOn(cellButton(hero)); }
    // Gives null when the cell has no child with the icon tag, or when that child is not a
    // CHeroIcon.
    CHeroIcon* portraitOf(int hero) const {
        return dynamic_cast<CHeroIcon*>(altar_->getCell(hero)->getChildByTag(HeroAltarLayer::ICON_TAG));
    }
    // The skeletons come from a shared cache, so having one does not mean it is on display. It
    // counts as shown when it hangs on this altar's root and is visible; a null skeleton counts as
    // not shown.
    bool skeletonShown(int hero) const {
        eng::AnimatedSkeleton* skeleton = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(hero);
        return skeleton && skeleton->getParent() == altar_->getRoot() && skeleton->isVisible();
    }
};

// One row of the table, used in field order: seed the store, open the altar, tap the cells, then
// compare ints, bools and prompts, and run the check last. Empty ints or bools compare nothing,
// but an empty prompts list demands that no prompt appeared.
struct RosterCase {
    const char* what;
    std::vector<Seed> seeds;
    std::vector<int> tappedCells;
    std::vector<std::pair<std::string, int>> ints;     // stored afterwards
    std::vector<std::pair<std::string, bool>> bools;   // stored afterwards
    std::vector<std::string> prompts;
    std::function<void()> check;
};

TEST_F(HeroAltarRoster, SummonDeployAndTheNumbersShown) {
    const RosterCase cases[] = {
        {"no deployed hero: the roster is filled, the panel and showcase stay as they were",
         {{"heroActive1", 1, true}},
         {},
         {},
         {{"heroBattle1", false}},
         {},
         [this] {
             // Owned and deployed are separate flags: hero 1 counts as owned and shows its HP,
             // while hero 2, not owned, has its number hidden.
             EXPECT_EQ(altar_->getOwnedCount(), 1);
             EXPECT_EQ(textOf(widget("HPNum", altar_->getCell(1))), "3000");
             EXPECT_TRUE(widget("HPNum", altar_->getCell(1))->isVisible());
             EXPECT_FALSE(widget("HPNum", altar_->getCell(2))->isVisible());
             // With no hero in use the panel has nothing to show, so its number stays empty and
             // neither the panel nor the root receives an icon.
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/HPNum")), "");
             EXPECT_EQ(childrenTagged(altar_->getPanel(), HeroAltarLayer::ICON_TAG), 0);
             EXPECT_EQ(childrenTagged(altar_->getRoot(), HeroAltarLayer::ICON_TAG), 0);
             for (int h = 0; h < 5; ++h) EXPECT_FALSE(skeletonShown(h)) << "hero " << h;
         }},
        {"deploying clears every other deployed flag",
         {{"useHeroId", 0},
          {"heroActive0", 1, true},
          {"heroActive1", 1, true},
          {"heroActive2", 1, true},
          {"heroBattle0", 1, true},
          {"heroBattle1", 1, true}},
         {2},
         {{"useHeroId", 2}},
         {{"heroBattle0", false}, {"heroBattle1", false}, {"heroBattle2", true}, {"heroBattle3", false}},
         {},
         [this] {
             EXPECT_EQ(traced("sound").back(), "4");
             EXPECT_FALSE(cellButton(2)->isVisible());
             EXPECT_TRUE(widget("yichuzhan", altar_->getCell(2))->isVisible());
             EXPECT_TRUE(cellButton(0)->isVisible());
             EXPECT_FALSE(widget("yichuzhan", altar_->getCell(0))->isVisible());
             // The button and label checks above hold straight after the tap; the showcase is
             // looked at after one more frame.
             frames(1);
             EXPECT_TRUE(skeletonShown(2));
             EXPECT_FALSE(skeletonShown(0));
             // Labels show a thousand times the table value, so attack 2 reads as 2000.
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/attackNum")), "2000");   // hero 2: attack 2
         }},
        {"summoning takes exactly one card and leaves the hero undeployed",
         deployed(0, {{"iCount11", 2}}),
         {1},
         {{"iCount11", 1}, {"useHeroId", 0}},
         {{"heroActive1", true}, {"heroBattle1", false}, {"heroBattle0", true}},
         {},
         [this] {
             EXPECT_EQ(traced("sound").back(), "11");
             // The same button serves both actions, and its caption tells which one it now offers:
             // words_cz to deploy an owned hero, words_zh to summon one.
             EXPECT_TRUE(widget("Button/words_cz", altar_->getCell(1))->isVisible());
             EXPECT_FALSE(widget("Button/words_zh", altar_->getCell(1))->isVisible());
             ASSERT_NE(portraitOf(1), nullptr);
             // Grey marks a hero that is not owned. Hero 2 is the control: summoning hero 1 must
             // not light up its neighbour.
             EXPECT_FALSE(portraitOf(1)->isGrey());
             EXPECT_TRUE(portraitOf(2)->isGrey());
             EXPECT_EQ(altar_->getOwnedCount(), 2);
         }},
        {"summoning without the hero's card changes nothing",
         deployed(0, {{"iCount11", 0}}),
         {1},
         {{"iCount11", 0}},
         {{"heroActive1", false}},
         {"对不起,您没有该英雄卡"},
         [this] {
             EXPECT_TRUE(widget("Button/words_zh", altar_->getCell(1))->isVisible());
             EXPECT_TRUE(portraitOf(1)->isGrey());
         }},
        {"two HP gems: the cell and the panel add the bonus of the higher socket only",
         deployed(0, {{"heroGem01", 42}, {"heroGem04", 49}}),   // +2000 in socket 2, +3000 in socket 5
         {},
         {{"heroGem01", 42}, {"heroGem04", 49}},
         {},
         {},
         [this] {
             // Hero 0 has 4000 HP without an HP gem, as the next case shows. The gem in socket 5
             // makes it 4000 + 3000 = 7000; counting both gems would give 9000.
             EXPECT_EQ(textOf(widget("HPNum", altar_->getCell(0))), "7000");
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/HPNum")), "7000");
             // The frame stands for an empty socket: hidden at the filled indices 1 and 4, still
             // visible at the empty index 0.
             EXPECT_FALSE(altar_->getGemFrame(1)->isVisible());
             EXPECT_FALSE(altar_->getGemFrame(4)->isVisible());
             EXPECT_TRUE(altar_->getGemFrame(0)->isVisible());
             EXPECT_NE(altar_->getGemButton(4)->getChildByTag(HeroAltarLayer::ICON_TAG), nullptr);
         }},
        {"an attack and a skill gem raise the panel's attack and skill damage",
         deployed(0, {{"heroGem00", 39}, {"heroGem05", 47}}),   // attack +2000, skill damage +3000
         {},
         {},
         {},
         {},
         [this] {
             // Attack is 2000 + 2000 and skill damage 3000 + 3000. HP stays at the plain 4000, so
             // neither gem leaks into a number it does not belong to.
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/attackNum")), "4000");
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/damageNum")), "6000");   // skill 26: attack 3
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/HPNum")), "4000");
         }},
        {"every refresh replaces the icons instead of adding more",
         deployed(0),
         {1, 1, 1},   // three refused summons, each a refresh
         {},
         {},
         {"对不起,您没有该英雄卡", "对不起,您没有该英雄卡", "对不起,您没有该英雄卡"},
         [this] {
             // These are the five places that hold an icon. Opening the altar put one in each, so
             // three refreshes that only added would leave four.
             EXPECT_EQ(childrenTagged(altar_->getRoot(), HeroAltarLayer::ICON_TAG), 1);
             EXPECT_EQ(childrenTagged(altar_->getPanel(), HeroAltarLayer::ICON_TAG), 1);
             EXPECT_EQ(childrenTagged(widget("Info/stage_hero_Info/skillName"), HeroAltarLayer::ICON_TAG), 1);
             EXPECT_EQ(childrenTagged(altar_->getCell(0), HeroAltarLayer::ICON_TAG), 1);
             EXPECT_EQ(childrenTagged(widget("name", altar_->getCell(0)), HeroAltarLayer::ICON_TAG), 1);
         }},
    };
    for (const RosterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs SetUp and TearDown once around the whole test body, so each row
        // resets the fixture by hand. The first TearDown undoes the framework's own SetUp, and the
        // framework's final TearDown cleans up after the last row.
        TearDown();
        SetUp();
        open(c.seeds);
        for (int hero : c.tappedCells) tapCell(hero);
        // Read from the store and not from the altar, so a change that reached only the screen
        // would fail here.
        for (const auto& [key, value] : c.ints) EXPECT_EQ(storedInt(key), value) << key;
        for (const auto& [key, value] : c.bools) EXPECT_EQ(storedBool(key), value) << key;
        // The whole list is compared, so an extra, missing or reordered prompt fails too.
        EXPECT_EQ(traced("prompt"), c.prompts);
        // Comes last because a check may run more frames; the comparisons above must see the state
        // right after the taps.
        if (c.check) c.check();
    }
}

TEST_F(HeroAltarRoster, TutorialStepsOneToFourRunThroughTheHighlightedControls) {
    // Hero 0 starts neither owned nor deployed, with one card for it (iCount10), so the first tap
    // can summon and the second can deploy.
    open({{"playerGuideNum", 1}, {"iCount10", 1}});
    EXPECT_NE(altar_->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
    tapCell(0);   // summon: through the hole of step 1
    // The step is stored as soon as its control has been used, before the next tap.
    EXPECT_EQ(storedInt("playerGuideNum"), 2);
    EXPECT_TRUE(storedBool("heroActive0"));
    tapCell(0);   // deploy
    EXPECT_EQ(storedInt("playerGuideNum"), 3);
    EXPECT_TRUE(storedBool("heroBattle0"));
    tapOn(widget("close"));
    EXPECT_EQ(traced("sound").back(), "12");
    frames(25);   // the close delay is 0.5 s
    EXPECT_EQ(storedInt("playerGuideNum"), 4);
    // open() added the altar to the hub with tag 0. The lookup goes through hub_, because altar_
    // should not be followed once the altar has left the tree.
    EXPECT_EQ(hub_->getChildByTag(0), nullptr);                         // the altar is gone
    EXPECT_NE(hub_->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);   // step 4 waits on the hub
    // Comparing the full trace shows that the steps came once each and in order.
    EXPECT_EQ(traced("guide"), (std::vector<std::string>{"1", "2", "3", "4"}));
    // open() set this flag to true, so false here comes from the closing.
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
}

TEST_F(HeroAltarRoster, ATapOutsideTheStepsHoleDoesNotSummon) {
    // The card is provided on purpose: without it the summon would be refused anyway, and the test
    // would say nothing about the highlighted area.
    open({{"playerGuideNum", 1}, {"iCount11", 1}});
    tapCell(1);   // hero 1's card is held, but only hero 0's button is highlighted
    EXPECT_FALSE(storedBool("heroActive1"));
    EXPECT_EQ(storedInt("playerGuideNum"), 1);
}

TEST_F(HeroAltarRoster, ClosingGivesTheShowcaseBackToTheCache) {
    open(deployed(0));
    frames(1);
    // Fetched before the altar closes, so that the same object can be followed from the altar back
    // to having no parent.
    eng::AnimatedSkeleton* skeleton = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(0);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeletonShown(0));
    tapOn(widget("close"));
    frames(20);
    // Brackets the close delay: the altar is still there after 20 frames and gone after 30.
    EXPECT_NE(hub_->getChildByTag(0), nullptr);   // still closing
    frames(10);
    EXPECT_EQ(hub_->getChildByTag(0), nullptr);
    // The skeleton must be detached, not merely hidden, or it could not be added to another parent
    // below.
    EXPECT_EQ(skeleton->getParent(), nullptr);
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
    // The next screen can show it again.
    hub_->addChild(skeleton);
    frames(2);
    EXPECT_EQ(skeleton->getParent(), hub_);
    // The skeleton belongs to the shared cache, so it is taken off the hub again and not left as a
    // child of this test's scene. Passing false leaves out the node's cleanup.
    skeleton->removeFromParentAndCleanup(false);
}

}   // namespace
