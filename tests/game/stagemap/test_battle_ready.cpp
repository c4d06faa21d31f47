// Battle preparation on the shipped tables and layout: the rows and their
// states, buying, choosing and taking back, the shared place of slots 2 and 3,
// the blessing, the hero and assist panels, closing and departing.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/Text.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/RunView.h"
#include "src/data/GemListInfo.h"
#include "src/data/HeroSkeleton.h"
#include "src/hub/BattleReadyLayer.h"
#include "src/hub/CMainScene.h"
#include "src/widgets/CItemIcon.h"
#include "tests/game/stagemap/StageScreenTest.h"

namespace {

using Slots = std::array<int, BattleReadyLayer::SLOTS>;

// Opens the preparation layer on the running scene, drives it with touches sent through the
// dispatcher, and reads back its widgets, slot marks and the progress objects. Rows 1 to 4 belong
// to slots 0 to 3, and row 0 is the blessing. The ready_ pointer is good until the layer is
// removed, closes or departs; after that, open() must be called again.
class BattleReadyTest : public StageScreenTest {
public:
    // True prepares the chosen stage, false the endless one. A test must set up items, coins and
    // heroes before this call, because the layer takes its opening state from them.
    BattleReadyLayer* open(bool stageMode = true) {
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene() != scene_) {   // a departure started the run
            scene_ = eng::Scene::create();
            director->replaceScene(scene_);
            frames(1);
        }
        ready_ = BattleReadyLayer::create();
        ready_->showLayer(stageMode);
        // Depth 5 and tag 5 match what the hub uses, and the tests look the layer up by this tag
        // to see whether it has left the scene.
        scene_->addChild(ready_, 5, 5);
        // The test opens the layer in place of the hub, so it raises the flag itself. Closing and
        // departing are then expected to lower it.
        CScreenLayer::setPopupOpen(true);
        frames(12);   // "Animation0" is over
        return ready_;
    }
    void tapRow(int row) { tapNode(ready_->getRowButton(row)); }
    void tapPlace(int place) { tapNode(ready_->getAssistPlace(place)); }
    // Runs long enough for the departure animation to end and the battle scene to take over. If
    // the departure is refused, the layer is still there afterwards.
    void depart() {
        tapNode(ready_->getDepartureButton());
        frames(150);
    }

    // The path is looked up inside the row. It has to exist, because the callers use the result
    // without a null check.
    eng::ui::Widget* rowWidget(int row, const std::string& path) const {
        return ready_->findWidget(path, ready_->getRow(row));
    }
    bool shows(int row, const std::string& path) const { return rowWidget(row, path)->isVisible(); }
    // The same widget shows the price while the row must be bought and the owned count otherwise,
    // so "200" and "2" are both valid readings.
    std::string countText(int row) const {
        return static_cast<eng::ui::Text*>(rowWidget(row, "counterNum"))->getString();
    }
    enum class Look { Buy, Use, Cancel };
    // Checks that one caption of the three is visible and the other two are hidden. The two
    // counter widgets also exclude each other: counter_1 goes with buying, counter with the other
    // two looks.
    void expectLook(int row, Look look) const {
        EXPECT_EQ(shows(row, "Button/words_goumai"), look == Look::Buy) << "row " << row;
        EXPECT_EQ(shows(row, "Button/words_shiyong"), look == Look::Use) << "row " << row;
        EXPECT_EQ(shows(row, "Button/words_quxiao"), look == Look::Cancel) << "row " << row;
        EXPECT_EQ(shows(row, "counter"), look != Look::Buy) << "row " << row;
        EXPECT_EQ(shows(row, "counter_1"), look == Look::Buy) << "row " << row;
    }
    // Item ids of the chosen-skill icons shown on the root, left to right.
    std::vector<int> chosenIcons() const {
        std::vector<int> ids;
        for (eng::Node* child : ready_->getRoot()->getChildren()) {
            auto* icon = dynamic_cast<CItemIcon*>(child);
            // Both the type and the tag are checked, so other children of the root and icons
            // placed for another purpose are left out.
            if (icon && icon->getTag() == BattleReadyLayer::CHOSEN_ICON_TAG) ids.push_back(icon->getInfo()->id);
        }
        return ids;
    }
    std::vector<std::string> prompts() const { return traced("prompt"); }
    // Counts over the 16 skills, four tiers for each of the four slots. Skill s belongs to item 15
    // + s, so item 19 is skill 4.
    int skillsMarked() const {
        int marked = 0;
        for (int s = 0; s < 16; ++s) marked += skills().getUseSkill(s) ? 1 : 0;
        return marked;
    }

    BattleReadyLayer* ready_ = nullptr;
};

TEST_F(BattleReadyTest, SlotsTiersAndTheBlessingRoll) {
    // Four consecutive items share a slot, counted from 15: item 22 is 7 past the start and 7 / 4
    // gives slot 1, while item 23 begins slot 2.
    EXPECT_EQ(BattleReadyLayer::slotOfItem(15), 0);
    EXPECT_EQ(BattleReadyLayer::slotOfItem(22), 1);
    EXPECT_EQ(BattleReadyLayer::slotOfItem(23), 2);
    EXPECT_EQ(BattleReadyLayer::slotOfItem(30), 3);
    // A skill is 4 * slot + tier. For slot 0, a roll of 80 still gives tier 1 and 81 gives tier 2;
    // for slot 1, 94 gives 4 + 2 = 6 and 95 gives 7. A roll of 0 gives the top tier, so slot 3
    // yields 15.
    const struct {
        int slot, roll, skill;
    } rolls[] = {{0, 1, 1}, {0, 80, 1}, {0, 81, 2}, {1, 94, 6}, {1, 95, 7}, {2, 99, 11}, {3, 0, 15}, {3, 50, 13}};
    for (const auto& r : rolls) EXPECT_EQ(BattleReadyLayer::blessingSkill(r.slot, r.roll), r.skill) << r.roll;
}

// Whatever the marks hold, the draw ends: among the eligible slots, or none.
TEST_F(BattleReadyTest, TheBlessingSlotIsDrawnAmongTheEligibleOnes) {
    // The number u picks evenly from the list of eligible slots: with slot 0 taken, 0.99 * 3 gives
    // index 2 of {1, 2, 3}, which is slot 3. Slots 2 and 3 share one place, so a mark on either
    // rules out both, and {1, 0, 1, 0} leaves slot 1 alone. With nothing left the result is -1.
    const struct {
        double u;
        Slots taken;
        int slot;
    } cases[] = {
        {0.0, {0, 0, 0, 0}, 0},  {0.3, {0, 0, 0, 0}, 1},  {0.99, {0, 0, 0, 0}, 3}, {0.0, {1, 0, 0, 0}, 1},
        {0.99, {1, 0, 0, 0}, 3}, {0.4, {1, 1, 0, 0}, 2},  {0.7, {1, 1, 0, 0}, 3},  {0.5, {1, 0, 1, 0}, 1},
        {0.9, {0, 0, 0, 1}, 1},  {0.1, {1, 1, 1, 0}, -1}, {0.1, {1, 1, 0, 1}, -1}, {0.1, {1, 1, 1, 1}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleReadyLayer::blessingSlot(c.u, c.taken), c.slot)
            << c.u << " " << c.taken[0] << c.taken[1] << c.taken[2] << c.taken[3];
    }
}

TEST_F(BattleReadyTest, ABlessingWithNoEligibleSlotTakesAndSpendsNothing) {
    for (const Slots& taken : {Slots{1, 1, 0, 1}, Slots{1, 1, 1, 0}, Slots{1, 1, 1, 1}}) {
        // Exactly the price of one blessing, so an unchanged balance is not explained by a lack of
        // coins.
        player().setMoney(500);
        open();
        // The free-slot counter is set to 2 although no slot can be drawn. The refusal must
        // therefore come from the marks and not from the counter.
        ready_->setSlotMarksForTesting(taken, 2);
        tapRow(0);
        EXPECT_EQ(player().getMoney(), 500);
        EXPECT_EQ(ready_->getSlotTaken(), taken);
        EXPECT_EQ(ready_->getFreeSlots(), 2);
        EXPECT_EQ(skillsMarked(), 0);
        // The attempt counts as using the blessing even though it gave nothing.
        EXPECT_TRUE(ready_->isBlessingUsed());
        ready_->removeFromParentAndCleanup(true);
    }
}

// The edge cases, one scenario each: what the store holds, what is tapped
// (rows 0-4, assist places as 10 + place), and what must be seen afterwards.
struct Scenario {
    const char* name;
    // Runs before the layer opens, so the rows and the assist hero are built from what it sets.
    std::function<void(BattleReadyTest&)> given;
    // Tapped in order after opening. An empty list checks the opening state itself.
    std::vector<int> taps;
    // Gets the fixture for the stored progress and the helpers, and the open layer for its marks.
    // It may go on tapping.
    std::function<void(BattleReadyTest&, BattleReadyLayer&)> then;
};

class BattleReadyScenarios : public BattleReadyTest {
public:
    void run(const Scenario& s) {
        SCOPED_TRACE(s.name);
        s.given(*this);
        open();
        // Values from 10 up are assist places, so 12 taps place 2. Smaller values are rows.
        for (int t : s.taps) t >= 10 ? tapPlace(t - 10) : tapRow(t);
        s.then(*this, *ready_);
    }
    // Static, so the scenario lambdas can call it without capturing anything.
    static void own(int item, int count) { items().setItemCount(item, count); }
};

using Look = BattleReadyTest::Look;

TEST_F(BattleReadyScenarios, EdgeCases) {
    const Scenario scenarios[] = {
        {"no skill item owned: the base items to buy, at their prices",
         [](auto&) {},
         {},
         [](auto& t, auto& r) {
             const int base[] = {15, 19, 23, 27};
             for (int row = 1; row <= 4; ++row) {
                 // Row r offers the lowest tier of slot r - 1 when nothing of that slot is owned;
                 // these base items are four ids apart.
                 EXPECT_EQ(r.getRowItem(row)->id, base[row - 1]);
                 EXPECT_EQ(r.getRowState(row), BattleReadyLayer::MUST_BUY);
                 t.expectLook(row, Look::Buy);
                 EXPECT_EQ(t.countText(row), "200");
             }
             EXPECT_EQ(t.countText(0), "500");
             t.expectLook(0, Look::Buy);
             EXPECT_FALSE(r.findWidget("name/words", r.getRow(1))->isVisible());
             EXPECT_TRUE(r.findWidget("name/words", r.getRow(0))->isVisible());
         }},
        {"the highest owned tier is the row's item",
         [](auto&) {
             own(16, 1);
             own(18, 2);
         },
         {},
         [](auto& t, auto& r) {
             // Item 18 wins over item 16, and the count shown is that of item 18 alone, not the
             // sum of the tiers.
             EXPECT_EQ(r.getRowItem(1)->id, 18);
             EXPECT_EQ(r.getRowState(1), BattleReadyLayer::OWNED);
             t.expectLook(1, Look::Use);
             EXPECT_EQ(t.countText(1), "2");
         }},
        {"choosing, then taking back",
         [](auto&) { own(19, 2); },
         {2},
         [](auto& t, auto& r) {
             EXPECT_EQ(r.getRowState(2), BattleReadyLayer::CHOSEN);
             t.expectLook(2, Look::Cancel);
             // Two are owned and one is set aside for the run, so the row shows 1. Taking it back
             // shows 2 again.
             EXPECT_EQ(t.countText(2), "1");
             EXPECT_EQ(r.getFreeSlots(), 2);
             EXPECT_EQ(r.getHandPicked(), (Slots{0, 1, 0, 0}));
             // Item 19 is skill 4, the first tier of slot 1. The free slots drop from 3 to 2 with
             // it.
             EXPECT_EQ(r.getSlotSkill(), (Slots{0, 4, 0, 0}));
             EXPECT_EQ(t.chosenIcons(), std::vector<int>{19});
             t.tapRow(2);
             EXPECT_EQ(r.getRowState(2), BattleReadyLayer::OWNED);
             t.expectLook(2, Look::Use);
             EXPECT_EQ(t.countText(2), "2");
             EXPECT_EQ(r.getFreeSlots(), 3);
             EXPECT_EQ(r.getSlotTaken(), (Slots{0, 0, 0, 0}));
             EXPECT_TRUE(t.chosenIcons().empty());
         }},
        {"the last stand un-chooses the rebirth; at most three icons",
         [](auto&) {
             for (int item : {15, 19, 23, 27}) own(item, 1);
         },
         {1, 2, 4, 3},
         [](auto& t, auto& r) {
             // Row 3 is tapped last and takes the shared place from row 4. The pick of row 4 is
             // undone and its item shows as owned again.
             EXPECT_EQ(r.getRowState(3), BattleReadyLayer::CHOSEN);
             EXPECT_EQ(r.getRowState(4), BattleReadyLayer::OWNED);
             t.expectLook(4, Look::Use);
             EXPECT_EQ(t.countText(4), "1");
             EXPECT_EQ(r.getHandPicked(), (Slots{1, 1, 1, 0}));
             EXPECT_EQ(r.getFreeSlots(), 0);
             EXPECT_EQ(t.chosenIcons(), (std::vector<int>{15, 19, 23}));
             t.tapRow(4);   // and back
             EXPECT_EQ(r.getHandPicked(), (Slots{1, 1, 0, 1}));
             EXPECT_EQ(r.getRowState(3), BattleReadyLayer::OWNED);
             EXPECT_EQ(t.chosenIcons(), (std::vector<int>{15, 19, 27}));
             // Swapping within the shared place gives one slot back and takes one, so the number
             // of free slots stays 0.
             EXPECT_EQ(r.getFreeSlots(), 0);
         }},
        {"after the last stand, row 4 shows use with 0 and its tap buys one",
         [](auto& t) {
             own(23, 1);
             t.player().setMoney(1000);
         },
         {3},
         [](auto& t, auto& r) {
             // No item 27 is owned, yet the row does not return to the buy look while the last
             // stand holds the shared place.
             t.expectLook(4, Look::Use);
             EXPECT_EQ(t.countText(4), "0");
             t.tapRow(4);
             // The tap costs 200 and adds one item but does not choose it: the last stand keeps
             // its mark and the free slots stay at 2. Choosing the rebirth would take another tap.
             EXPECT_EQ(t.player().getMoney(), 800);
             EXPECT_EQ(t.items().getItemCount(27), 1);
             EXPECT_EQ(r.getRowState(4), BattleReadyLayer::OWNED);
             t.expectLook(4, Look::Use);
             EXPECT_EQ(t.countText(4), "1");
             EXPECT_EQ(r.getHandPicked(), (Slots{0, 0, 1, 0}));
             EXPECT_EQ(r.getFreeSlots(), 2);
         }},
        {"buying from a row with too few coins",
         [](auto& t) { t.player().setMoney(199); },
         {1},
         [](auto& t, auto& r) {
             // 199 is one coin short of the price, so the tap prompts and changes nothing.
             EXPECT_TRUE(prompted(t.prompts(), "金币不足"));
             EXPECT_EQ(t.items().getItemCount(15), 0);
             EXPECT_EQ(r.getRowState(1), BattleReadyLayer::MUST_BUY);
             t.expectLook(1, Look::Buy);
         }},
        {"a blessing with 499 coins fails and still blocks the rows",
         [](auto& t) {
             t.player().setMoney(499);
             own(15, 1);
         },
         {0, 1},
         [](auto& t, auto& r) {
             // The first prompt comes from the blessing, one coin short of 500. The second comes
             // from row 1, which refuses its owned item because a blessing was already tried.
             EXPECT_TRUE(prompted(t.prompts(), "金币不足"));
             EXPECT_TRUE(prompted(t.prompts(), "已使用上古祝福,无法使用技能"));
             EXPECT_EQ(t.player().getMoney(), 499);
             EXPECT_EQ(r.getRowState(1), BattleReadyLayer::OWNED);
             EXPECT_EQ(r.getSlotTaken(), (Slots{0, 0, 0, 0}));
             EXPECT_EQ(t.skillsMarked(), 0);
         }},
        {"three blessings fill slots 0, 1 and the shared place; a fourth takes nothing",
         [](auto& t) { t.player().setMoney(2000); },
         {0, 0, 0},
         [](auto& t, auto& r) {
             const Slots taken = r.getSlotTaken();
             // The draw is random, so the sums are checked and not the order. Three blessings must
             // fill slots 0 and 1 and one of the pair 2 and 3.
             EXPECT_EQ(taken[0] + taken[1], 2);
             EXPECT_EQ(taken[2] + taken[3], 1);
             // 2000 - 3 * 500 leaves the price of one more blessing, so the fourth tap is not
             // stopped by a lack of coins.
             EXPECT_EQ(t.player().getMoney(), 500);
             EXPECT_EQ(r.getFreeSlots(), 0);
             EXPECT_EQ(t.skillsMarked(), 3);
             EXPECT_EQ(t.chosenIcons().size(), 3u);
             t.tapRow(0);
             EXPECT_EQ(t.player().getMoney(), 500);
             EXPECT_EQ(r.getSlotTaken(), taken);
             EXPECT_EQ(t.skillsMarked(), 3);
         }},
        {"at tutorial step 6 the blessing gives skill 1",
         [](auto& t) {
             t.player().setMoney(800);
             t.guide().setGuideNum(6);
         },
         {0},
         [](auto& t, auto& r) {
             // At this step the result is fixed and not drawn, so the exact skill, prompt and icon
             // can be checked.
             EXPECT_TRUE(t.skills().getUseSkill(1));
             EXPECT_EQ(t.skillsMarked(), 1);
             EXPECT_TRUE(prompted(t.prompts(), "恭喜你获得荣耀冲锋"));
             EXPECT_EQ(r.getSlotTaken(), (Slots{1, 0, 0, 0}));
             EXPECT_EQ(r.getSlotSkill()[0], 1);
             EXPECT_EQ(t.chosenIcons(), std::vector<int>{16});
             // The blessing moves the tutorial from 6 to 7, and the overlay for the next step is
             // already on the layer.
             EXPECT_EQ(t.guide().getGuideNum(), 7);
             EXPECT_NE(r.getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
             EXPECT_EQ(t.player().getMoney(), 300);
         }},
        {"opening for a hero without assist makes an active levelled hero the assist",
         [](auto& t) {
             t.heroes().setActive(0, true);
             t.heroes().setActive(3, true);
             t.heroes().setLevel(3, 1);
         },
         {},
         [](auto& t, auto& r) {
             // Hero 0 is the one being prepared. He is active too but does not appear among the
             // candidates, which leaves hero 3.
             EXPECT_EQ(t.heroes().getHelpHeroId(0), 3);
             ASSERT_EQ(r.getAssistCandidates().size(), 1u);
             EXPECT_EQ(r.getAssistCandidates()[0]->id, 3);
         }},
        {"a place without a hero only refreshes",
         [](auto& t) {
             t.heroes().setActive(3, true);
             t.heroes().setLevel(3, 1);
         },
         {10, 12},
         [](auto& t, auto& r) {
             // Place 0 opens the choice panel. Place 2 has no candidate behind it, so the assist
             // hero stays and the panel remains open without a prompt.
             EXPECT_EQ(t.heroes().getHelpHeroId(0), 3);
             EXPECT_EQ(r.getAssistCandidates().size(), 1u);
             EXPECT_TRUE(r.getAssistChoicePanel()->isVisible());
             EXPECT_TRUE(t.prompts().empty());
         }},
        {"choosing a candidate makes it the assist hero, stored",
         [](auto& t) {
             for (int h : {1, 2}) {
                 t.heroes().setActive(h, true);
                 t.heroes().setLevel(h, 2);
             }
         },
         {10, 11},
         [](auto& t, auto& r) {
             EXPECT_EQ(t.heroes().getHelpHeroId(0), 2);
             ASSERT_EQ(r.getAssistCandidates().size(), 2u);
             // The chosen hero moves to the front of the candidates, so place 0 shows the current
             // assist hero.
             EXPECT_EQ(r.getAssistCandidates()[0]->id, 2);
             EXPECT_EQ(r.getAssistCandidates()[1]->id, 1);
             EXPECT_FALSE(r.getAssistChoicePanel()->isVisible());
             // Loading again replaces the values in memory with the stored ones, which proves that
             // the choice was saved.
             t.heroes().load();
             EXPECT_EQ(t.heroes().getHelpHeroId(0), 2);
         }},
        {"no hero can assist",
         [](auto&) {},
         {10},
         [](auto& t, auto& r) {
             EXPECT_TRUE(prompted(t.prompts(), "无可援助英雄"));
             EXPECT_FALSE(r.getAssistChoicePanel()->isVisible());
         }},
    };
    for (const Scenario& s : scenarios) {
        // Prompts of the previous scenario must go, or a later check for the same text could pass
        // without a new prompt.
        trace_.clear();
        run(s);
        ready_->removeFromParentAndCleanup(true);
        // Runs the fixture's set-up again for an empty store and a new scene, so coins, items and
        // heroes do not carry over into the next scenario. The old layer is removed first.
        SetUp();
    }
}

TEST_F(BattleReadyTest, TheHeroPanelShowsHitPointsWithTheHitPointGem) {
    open();
    // The panel shows hit points in thousands: a stored value of 4 would read 4000.
    const int hp = heroes().getHP(0) * 1000;
    EXPECT_EQ(ready_->getHitPointDigits()->getString(), std::to_string(hp));
    EXPECT_EQ(ready_->findWidget<eng::ui::DigitAtlasText>("Info/stage_hero_Info/tiliNum")->getString(), "100<100");
    ready_->removeFromParentAndCleanup(true);

    heroes().setGemId(0, 2, 42);   // a gem of the hit-point type
    open();
    // The item's link leads to its row in the gem table. The bonus is added after the
    // multiplication by 1000 and is not scaled itself.
    const int bonus = GemListInfo::getInstance()->getGemInfoById(items().getInfoById(42)->link)->bonus[3];
    // With a bonus of 0 the comparison below would pass even if the gem were ignored.
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(ready_->getHitPointDigits()->getString(), std::to_string(hp + bonus));
}

TEST_F(BattleReadyTest, TitleOfTheChosenStageOrTheEndlessOne) {
    stages().setClickStage(4);
    open(true);
    EXPECT_EQ(ready_->getStageTitle()->getString(), "藤蔓迷宫");
    ready_->removeFromParentAndCleanup(true);
    // The clicked stage is still 4, but the endless mode does not use it for the title.
    open(false);
    EXPECT_EQ(ready_->getStageTitle()->getString(), "无尽关卡");
}

TEST_F(BattleReadyTest, OpeningClearsTheMarksOfEarlierBlessings) {
    // A mark left behind would otherwise go into the next run as a skill that was neither chosen
    // nor paid for.
    skills().setUseSkill(6, true);
    open();
    EXPECT_EQ(skillsMarked(), 0);
}

TEST_F(BattleReadyTest, DepartureUsesUpExactlyTheHandPickedItems) {
    // Items 15 and 26 end up chosen and lose one each. Item 21 is taken back and item 27 gives way
    // to the last stand, so both keep their counts.
    items().setItemCount(15, 2);
    items().setItemCount(21, 1);
    items().setItemCount(26, 3);
    items().setItemCount(27, 1);
    items().setItemCount(31, 1);   // the assist card lets the run bring the assist hero
    for (int h : {2, 3}) {
        heroes().setActive(h, true);
        heroes().setLevel(h, 1);
    }
    open();
    // The first tap opens the choice panel, and the second picks the other candidate.
    tapPlace(0);
    tapPlace(1);   // hero 3 assists instead of hero 2
    tapRow(1);
    tapRow(2);
    tapRow(2);   // taken back
    tapRow(4);
    tapRow(3);   // the last stand replaces the rebirth
    depart();
    EXPECT_EQ(items().getItemCount(15), 1);
    EXPECT_EQ(items().getItemCount(21), 1);
    EXPECT_EQ(items().getItemCount(26), 2);
    EXPECT_EQ(items().getItemCount(27), 1);
    // A departure costs 10 of the 100 stamina.
    EXPECT_EQ(player().getTili(), 90);
    const std::vector<std::string> sounds = traced("sound");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "0"), sounds.end());
    EXPECT_EQ(runningSceneName(), "GameBattleLayer");
    // The run took the two marked skills and used the marks up.
    auto* run = dynamic_cast<GameBattleLayer*>(eng::Director::getInstance()->getRunningScene()->getChildByTag(0));
    ASSERT_NE(run, nullptr);
    // Skills 0 and 11 belong to items 15 and 26. The shield and the rebirth stay null, because
    // rows 2 and 4 were not chosen at departure.
    EXPECT_EQ(RunView(*run).skillsState().sprintItem, skills().getSkillInfoById(0));
    EXPECT_EQ(RunView(*run).skillsState().lastStandItem, skills().getSkillInfoById(11));
    EXPECT_EQ(RunView(*run).skillsState().shieldItem, nullptr);
    EXPECT_EQ(RunView(*run).skillsState().rebirthItem, nullptr);
    EXPECT_EQ(skillsMarked(), 0);
    EXPECT_EQ(heroes().getHelpHeroId(0), 3);
    EXPECT_EQ(RunView(*run).skillsState().helpHero, CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(3));
    EXPECT_FALSE(CScreenLayer::isPopupOpen());

    // All of it is in the store.
    items().load();
    player().load();
    EXPECT_EQ(items().getItemCount(26), 2);
    EXPECT_EQ(player().getTili(), 90);
}

TEST_F(BattleReadyTest, DepartureShowsTheBlackLayerAndTheAnimationBeforeLeaving) {
    open();
    tapNode(ready_->getDepartureButton());
    frames(12);
    // Shortly after the tap the departure layer is up while the preparation layer is still in the
    // scene. The battle takes over later.
    EXPECT_NE(ready_->getChildByTag(BattleReadyLayer::DEPARTURE_TAG), nullptr);
    EXPECT_EQ(scene_->getChildByTag(5), ready_);
    tapNode(ready_->getDepartureButton());   // a second tap uses up nothing more
    // 100 - 10, charged once for two taps.
    EXPECT_EQ(player().getTili(), 90);
    frames(120);
    EXPECT_EQ(runningSceneName(), "GameBattleLayer");
}

TEST_F(BattleReadyTest, TheHubsEndlessBuildingOpensItForTheEndlessStage) {
    heroes().setActive(2, true);
    heroes().setLevel(2, 3);
    eng::SettingsStore::getInstance()->setInt("MRlogNumber", 7);   // no login reward in the way
    eng::Scene* hubScene = CMainScene::createScene();
    runSceneObject(hubScene);
    auto* hub = static_cast<CMainScene*>(hubScene->getChildByTag(0));
    tapNode(hub->findWidget("ScrollView/map_2/Button_3"));
    auto* ready = dynamic_cast<BattleReadyLayer*>(hub->getChildByTag(5));
    ASSERT_NE(ready, nullptr);
    // The hub must open the layer at the same depth and tag as the fixture's open().
    EXPECT_EQ(ready->getLocalZOrder(), 5);
    EXPECT_EQ(ready->getStageTitle()->getString(), "无尽关卡");
    EXPECT_TRUE(player().getWuJinStageOn());
    EXPECT_TRUE(CScreenLayer::isPopupOpen());
}

TEST_F(BattleReadyTest, DepartureWithTooLittleStaminaIsRefused) {
    // One below the cost of 10.
    player().setTili(9);
    items().setItemCount(15, 1);
    open();
    // An item is chosen first, so a refused departure that still used it up would show in the
    // count.
    tapRow(1);
    tapNode(ready_->getDepartureButton());
    frames(150);
    EXPECT_TRUE(prompted(traced("prompt"), "体力不足"));
    EXPECT_EQ(player().getTili(), 9);
    EXPECT_EQ(items().getItemCount(15), 1);
    // The chosen row leaves no skill mark behind, so a refused departure has nothing to undo.
    EXPECT_EQ(skillsMarked(), 0);
    EXPECT_EQ(scene_->getChildByTag(5), ready_);
    EXPECT_TRUE(CScreenLayer::isPopupOpen());
}

TEST_F(BattleReadyTest, CloseKeepsPurchasesAndLeavesAfterHalfASecond) {
    player().setMoney(300);
    open();
    // Item 19 is not owned, so this tap buys it for 200 and leaves 100 coins.
    tapRow(2);
    tapNode(ready_->findWidget("close"));
    EXPECT_EQ(traced("sound").back(), "12");
    // The layer is still there about 20 frames after the tap and gone about 10 later, which
    // brackets the half second at 50 frames a second.
    frames(20);
    EXPECT_EQ(scene_->getChildByTag(5), ready_);
    frames(10);
    EXPECT_EQ(scene_->getChildByTag(5), nullptr);
    EXPECT_FALSE(CScreenLayer::isPopupOpen());
    EXPECT_EQ(items().getItemCount(19), 1);
    EXPECT_EQ(player().getMoney(), 100);
}

TEST_F(BattleReadyTest, TheTutorialStepsOfPreparation) {
    // Gives the assist steps further down a hero to choose.
    heroes().setActive(1, true);
    heroes().setLevel(1, 1);
    // Enough for the blessing at step 6, which costs 500.
    player().setMoney(800);

    guide().setGuideNum(6);   // the overlay leaves only the blessing to touch
    open();
    EXPECT_NE(ready_->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
    // The overlay swallows this touch, so the step does not move. The tap on row 0 does get
    // through.
    tapRow(1);
    EXPECT_EQ(guide().getGuideNum(), 6);
    tapRow(0);
    EXPECT_EQ(guide().getGuideNum(), 7);
    depart();
    EXPECT_EQ(guide().getGuideNum(), 8);

    // The departure above replaced the scene, so open() builds a new one. The first tap on place 0
    // opens the panel and moves to 21, the second picks the hero shown there and moves to 22.
    guide().setGuideNum(20);   // the assist place: 20, 21, 22; departing 23
    open();
    tapPlace(0);
    EXPECT_EQ(guide().getGuideNum(), 21);
    EXPECT_NE(ready_->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
    tapPlace(0);
    EXPECT_EQ(guide().getGuideNum(), 22);
    depart();
    EXPECT_EQ(guide().getGuideNum(), 23);

    // Here the departure alone moves the step, from 28 to 29, without any tap on a row or a place.
    guide().setGuideNum(28);
    open();
    depart();
    EXPECT_EQ(guide().getGuideNum(), 29);
}

}   // namespace
