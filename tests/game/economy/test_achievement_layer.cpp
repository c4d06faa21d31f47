// The achievements screen on the shipped table and layout, driven by taps on
// its real widgets: the order of the list, the row states, the progress texts
// by type, claiming points, the tutorial steps and closing.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/Text.h"
#include "src/economy/AchievementLayer.h"
#include "src/heroes/HeroAltarLayer.h"
#include "src/hub/CSelectStageLayer.h"
#include "src/hub/CStageIcon.h"
#include "src/screen/PlayerGuide.h"
#include "tests/game/economy/HeroTableScreenTest.h"

namespace {

// Seeds progress in the settings store, opens the achievements screen on the running scene, taps
// its widgets and reads the results back from a reopened store. Each achievement has three stored
// values: AchievePR for progress, AchieveDC for reached and AchieveLQ for claimed, while
// AchieveNum holds the point total. Seeding must come before open(), which commits the store and
// reloads the progress before the screen is created. Tests that see the screen leave the scene
// retain it first, so they can still look at it afterwards.
constexpr int FRAMES_PER_SECOND = 50;

// Achievements of the shipped table: index, type, target, points.
constexpr int FIRST_STAGE = 0;      // type 10, target 1, 10 points
constexpr int RUN_500_METRES = 4;   // type 2, target 500, 10 points
constexpr int TWO_HEROES = 14;      // type 6, target 2, 50 points

class AchievementLayerTest : public HeroTableScreenTest {
protected:
    void progress(int achievement, int value) { storeInt("AchievePR" + std::to_string(achievement), value); }
    // Sets reached along with claimed, since an achievement has to be reached before it can be
    // claimed.
    void claimed(int achievement) {
        storeInt("AchieveDC" + std::to_string(achievement), 1);
        storeInt("AchieveLQ" + std::to_string(achievement), 1);
    }

    // Opened as the hub opens it, its opening animation settled.
    AchievementLayer* open() {
        // Reads the seeded values into the progress singletons; doing this after create() would
        // show the screen older progress.
        reload();
        AchievementLayer* screen = AchievementLayer::create();
        scene_->addChild(screen, 0, 2);
        player().setLayerOpenType(true);
        // Half a second is 25 frames here.
        frames(FRAMES_PER_SECOND / 2);
        return screen;
    }
    // Turns a table index into the current place in the list. A claim reorders the list, so the
    // place must be looked up again afterwards. An achievement not in the list gives the list's
    // size, one past the last row.
    static int rowOf(AchievementLayer* screen, int achievement) {
        const auto& display = screen->getDisplayList();
        return static_cast<int>(std::find(display.begin(), display.end(), achievement) - display.begin());
    }
    // The search starts at the achievement's own row, because the rows share the same widget
    // names.
    static eng::ui::Widget* part(AchievementLayer* screen, int achievement, const std::string& path) {
        return screen->findWidget(path, screen->getRow(rowOf(screen, achievement)));
    }
    static bool shown(AchievementLayer* screen, int achievement, const std::string& path) {
        eng::ui::Widget* w = part(screen, achievement, path);
        return w && w->isVisible();
    }
    static std::string text(AchievementLayer* screen, int achievement, const std::string& path) {
        auto* label = dynamic_cast<eng::ui::Text*>(part(screen, achievement, path));
        // A label that is missing must not pass for an empty one, since some achievement types are
        // expected to show "".
        return label ? label->getString() : "<none>";
    }
    // One deployed hero, so the altar has someone to show.
    void useHeroForGo() {
        storeBool("heroActive0", true);
        storeBool("heroBattle0", true);
    }
    static PlayerGuide* overlayOn(eng::Node* node) {
        return dynamic_cast<PlayerGuide*>(node->getChildByTag(CScreenLayer::GUIDE_TAG));
    }
    // Touches the middle of the hole by its position on the screen, not through a widget, so the
    // tap also proves that the hole lies over the right button.
    static void tapHoleOf(int step) {
        const _PlayerGuideInfo& hole = *CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(step);
        tap(eng::Vec2(hole.x + hole.width / 2, hole.y + hole.height / 2));
        frames(1);
    }
};

TEST_F(AchievementLayerTest, ListsClaimableThenInProgressThenClaimedEachInTableOrder) {
    progress(RUN_500_METRES, 500);   // exactly the target
    progress(TWO_HEROES, 2);
    claimed(FIRST_STAGE);
    AchievementLayer* screen = open();

    const std::vector<int>& display = screen->getDisplayList();
    ASSERT_EQ(display.size(), achievements().getAchievementInfo().size());
    EXPECT_EQ(display[0], RUN_500_METRES);
    EXPECT_EQ(display[1], TWO_HEROES);
    // Index 0 is claimed and has gone to the end, so 1 is the first achievement still in progress.
    EXPECT_EQ(display[2], 1);
    EXPECT_EQ(display.back(), FIRST_STAGE);
    // Leaves out the two claimable rows in front and the claimed one at the back. What remains are
    // table indices, which rise when table order is kept.
    EXPECT_TRUE(std::is_sorted(display.begin() + 2, display.end() - 1));
    EXPECT_EQ(stored("AchieveDC4"), 1);   // reached is stored the moment the screen sees it

    // One row for each state: claimable, in progress, claimed. The flags say which widgets of the
    // row must be visible.
    struct State {
        int achievement;
        bool button, progress, go, claim, claimedMark, icon, reachedIcon;
    } states[] = {
        {RUN_500_METRES, true, true, false, true, false, false, true},
        {1, true, true, true, false, false, true, false},
        {FIRST_STAGE, false, false, false, false, true, false, true},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.achievement);
        EXPECT_EQ(shown(screen, s.achievement, "Button"), s.button);
        EXPECT_EQ(shown(screen, s.achievement, "counterNum"), s.progress);
        // The two captions are parts of the button, so they are compared only where the button
        // itself is shown.
        if (s.button) {
            EXPECT_EQ(shown(screen, s.achievement, "Button/words_qw"), s.go);
            EXPECT_EQ(shown(screen, s.achievement, "Button/words_lq"), s.claim);
        }
        EXPECT_EQ(shown(screen, s.achievement, "yilingqu"), s.claimedMark);
        EXPECT_EQ(shown(screen, s.achievement, "propIcon"), s.icon);
        EXPECT_EQ(shown(screen, s.achievement, "propIcon_1"), s.reachedIcon);
    }
    EXPECT_EQ(part(screen, FIRST_STAGE, "yilingqu")->getLocalZOrder(), 10);
}

TEST_F(AchievementLayerTest, ClaimingPaysThePointsAndMovesTheRowToTheBottom) {
    progress(RUN_500_METRES, 600);
    progress(TWO_HEROES, 2);
    storeInt("AchieveNum", 40);
    AchievementLayer* screen = open();
    EXPECT_EQ(screen->getTotalLabel()->getString(), "40");
    ASSERT_EQ(screen->getDisplayList()[0], RUN_500_METRES);

    // Row numbers are places in the list, so row 0 is achievement 4 here and achievement 14 after
    // the claim.
    tapWidget(screen->getRowButton(0));
    EXPECT_EQ(traced("prompt"), std::vector<std::string>{"恭喜你获得10成就点"});
    // The stored 40 points and the 10 of this achievement make 50; the second claim adds 50 more
    // and ends at 100.
    EXPECT_EQ(screen->getTotalLabel()->getString(), "50");
    EXPECT_EQ(stored("AchieveNum"), 50);
    EXPECT_EQ(stored("AchieveLQ4"), 1);
    EXPECT_EQ(screen->getDisplayList().back(), RUN_500_METRES);
    EXPECT_EQ(screen->getDisplayList()[0], TWO_HEROES);
    EXPECT_TRUE(shown(screen, RUN_500_METRES, "yilingqu"));
    EXPECT_FALSE(shown(screen, RUN_500_METRES, "Button"));
    // -1 is what stored() returns for a key that was never written.
    EXPECT_EQ(stored("iCount11"), -1);   // the hero card is the tutorial's bonus only

    // The next claim is the one now on top.
    tapWidget(screen->getRowButton(0));
    // The trace still holds the first prompt, so only its last entry belongs to this claim.
    EXPECT_EQ(traced("prompt").back(), "恭喜你获得50成就点");
    EXPECT_EQ(stored("AchieveNum"), 100);
}

TEST_F(AchievementLayerTest, AClaimedAchievementsButtonDoesNothing) {
    claimed(RUN_500_METRES);
    // Progress beyond the target of 500 would make the row claimable if the claimed mark did not
    // come first.
    progress(RUN_500_METRES, 600);
    storeInt("AchieveNum", 10);
    AchievementLayer* screen = open();
    const int row = rowOf(screen, RUN_500_METRES);
    // The touch goes to where the button lies even though a claimed row doesn't show it.
    tapWidget(screen->getRowButton(row));
    EXPECT_TRUE(traced("prompt").empty());
    EXPECT_EQ(stored("AchieveNum"), 10);
    EXPECT_EQ(rowOf(screen, RUN_500_METRES), row);
    EXPECT_EQ(scene_->getChildByTag(AchievementLayer::OPENED_TAG), nullptr);   // nothing opened on top
}

TEST_F(AchievementLayerTest, SingleRunTypesShowNoProgressText) {
    progress(18, 250);
    progress(TWO_HEROES, 1);
    progress(RUN_500_METRES, 120);
    AchievementLayer* screen = open();
    struct Case {
        int achievement, type;
        const char* text;
    } cases[] = {
        {1, 10, "0/10"},        {RUN_500_METRES, 2, ""}, {8, 4, ""},        {11, 5, ""},
        {TWO_HEROES, 6, "1/2"}, {18, 7, "250/1000"},     {22, 9, "0/5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.achievement);
        // Checks that the index still has the type the case is meant for, so a reordered table
        // fails here and not with a puzzling text.
        ASSERT_EQ(achievements().getType(c.achievement), c.type);
        // Types 2, 4 and 5 must show an empty label even with progress stored, as with the 120
        // metres here. The others show progress and target, such as 250/1000.
        EXPECT_EQ(text(screen, c.achievement, "counterNum"), c.text);
    }
    EXPECT_EQ(text(screen, TWO_HEROES, "name/words"), "招兵买马");
    EXPECT_EQ(text(screen, TWO_HEROES, "introduce"), "拥有2名英雄");
    EXPECT_EQ(text(screen, TWO_HEROES, "reward/number"), "+50");
}

// "Go" on an achievement not reached opens where its progress is made, in the
// achievements' place at once. The altar, a pop-up, keeps the pop-up flag set
// for itself; the stage map is none, and its stages open battle preparation.
TEST_F(AchievementLayerTest, GoOpensWhereTheProgressIsMadeInItsPlace) {
    struct Case {
        int achievement;
        bool (*opened)(eng::Node*);
        bool popup;
    } cases[] = {
        {TWO_HEROES, [](eng::Node* n) { return dynamic_cast<HeroAltarLayer*>(n) != nullptr; }, true},
        {RUN_500_METRES, [](eng::Node* n) { return dynamic_cast<CSelectStageLayer*>(n) != nullptr; }, false},
        {1, [](eng::Node* n) { return dynamic_cast<CSelectStageLayer*>(n) != nullptr; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.achievement);
        // SetUp and TearDown are called by hand so that each case starts with its own store and
        // scene, inside the pair the test framework runs around the whole test.
        SetUp();
        useHeroForGo();
        AchievementLayer* screen = open();
        // Opening the new screen takes this one off the scene, and without the extra reference the
        // parent check below could touch a destroyed object.
        screen->retain();
        tapWidget(screen->getRowButton(rowOf(screen, c.achievement)));
        EXPECT_EQ(screen->getParent(), nullptr);
        eng::Node* opened = scene_->getChildByTag(AchievementLayer::OPENED_TAG);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(c.opened(opened));
        EXPECT_EQ(opened->getLocalZOrder(), AchievementLayer::OPENED_Z_ORDER);
        EXPECT_EQ(player().getLayerOpenType(), c.popup);
        // Going to the place of progress must not count as a claim.
        EXPECT_FALSE(achievements().getReceiveType(c.achievement));
        // Runs for the two cases that lead to the stage map; the altar skips it.
        if (auto* map = dynamic_cast<CSelectStageLayer*>(opened)) {
            tapOn(map->getStageIcon(map->getCurrentPage(), 0));
            frames(1);
            EXPECT_NE(map->getChildByTag(CSelectStageLayer::READY_TAG), nullptr) << "the first stage does not open";
        }
        screen->release();
        TearDown();
    }
}

// Steps 13 and 14 through the holes of their overlays: the first claim pays a
// hero card on top, closing hands step 15 to the hub underneath.
TEST_F(AchievementLayerTest, TutorialClaimsThroughTheHoleAndClosesOnToTheBank) {
    // With the target reached, this achievement tops the list, where the hole of step 13 expects
    // its button.
    progress(RUN_500_METRES, 500);
    guide().setGuideNum(13);
    AchievementLayer* screen = open();
    screen->retain();
    ASSERT_NE(overlayOn(screen), nullptr);

    tapHoleOf(13);
    EXPECT_EQ(stored("AchieveLQ4"), 1);
    EXPECT_EQ(stored("playerGuideNum"), 14);
    EXPECT_EQ(stored("iCount11"), 1);
    ASSERT_NE(overlayOn(screen), nullptr);

    tapHoleOf(14);
    // Lets the closing delay run out before the parent is checked.
    frames(FRAMES_PER_SECOND / 2);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(stored("playerGuideNum"), 15);
    // The next overlay hangs on the scene, since the achievements screen that carried the earlier
    // ones is gone.
    EXPECT_NE(overlayOn(scene_), nullptr);
    EXPECT_FALSE(player().getLayerOpenType());
    // Sound 11 comes from the claim and 12 from closing, each played once.
    EXPECT_EQ(traced("sound"), (std::vector<std::string>{"11", "12"}));
    screen->release();
}

TEST_F(AchievementLayerTest, ClosingWaitsHalfASecondAndHandsBackThePopUpFlag) {
    AchievementLayer* screen = open();
    screen->retain();
    tapWidget(screen->findWidget("close"));
    tapWidget(screen->findWidget("close"));   // a second press while it closes
    // The two taps ran one frame each, so 2 + 22 = 24 frames have passed and the screen is still
    // there. Two more make 26, just past the 25 of half a second.
    frames(FRAMES_PER_SECOND / 2 - 3);
    EXPECT_EQ(screen->getParent(), scene_);
    frames(2);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_FALSE(player().getLayerOpenType());
    // Two presses give a single sound, so the second one was ignored.
    EXPECT_EQ(traced("sound"), std::vector<std::string>{"12"});
    // Outside the tutorial, closing must not write a guide step, so the key is still absent.
    EXPECT_EQ(stored("playerGuideNum"), -1);
    screen->release();
}

}   // namespace
