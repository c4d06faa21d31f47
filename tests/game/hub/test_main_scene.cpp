// The city hub on the real layouts and tables: starter kit, login panel and
// claim, stamina refill (offline and live), header redraw, buildings,
// tutorial scroll positions and the refill stamp saved at teardown.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/app/CTools.h"
#include "src/app/GameClock.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/hub/CMainScene.h"
#include "src/hub/CSelectStageLayer.h"
#include "src/misc/CSetupLayer.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/PlayerGuide.h"
#include "tests/game/TestSupport.h"
#include "tests/game/support/ScreenTest.h"

namespace {

using eng::ui::Widget;

// Every wait below is counted in these frames, so this has to match the rate at which the test
// frames advance the game's timers and clock.
constexpr int FRAMES_PER_SECOND = 50;

// Fixture for the hub: a test stores its starting progress, calls openHub, then drives taps and
// frames and looks at the widgets. Progress has to be stored before openHub, since that is where
// it is loaded; later changes go through the singletons.
class MainSceneTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The tests begin at 10:30:00 on 6 December, the moment that claimedToday and the refill
        // stamps below are written for.
        GameClock::startAt(*GameClock::parse("2026-12-06T10:30:00"));
    }

    void TearDown() override {
        // The override is dropped last, so whatever the base teardown closes still reads the
        // test's time and not the machine's.
        ScreenTest::TearDown();
        GameClock::useSystemTime();
    }

    // Progress as a fresh process would read it from the store.
    static void reloadProgress() {
        loadProgress();
        // These flags are put down by hand after the load, so that one left up by an earlier case
        // in the same process does not reach the next hub.
        player().setLayerOpenType(false);
        player().setWinGameType(false);
        player().setWuJinStageOn(false);
        CSingleton<CTools>::getInstance()->setPinfoOn(false);
    }

    // Writes to the settings store only; the loaded progress does not follow until reloadProgress
    // runs.
    static void store(const char* key, int value) { eng::SettingsStore::getInstance()->setInt(key, value); }
    // Today's login reward (6 December) is already claimed.
    static void claimedToday() {
        store("MRday", 6);
        // Months count from 0, so December is 11. Day and month have to match the clock set in
        // SetUp, or the hub would offer a reward and open the login panel.
        store("MRmonth", 11);
        store("MRlogNumber", 1);
    }
    // The default of -1 tells a key that was never written from a stored 0, which is a valid
    // month.
    static int stored(const char* key) { return eng::SettingsStore::getInstance()->getInt(key, -1); }

    // Stores the given progress, then opens the hub as the running scene.
    CMainScene* openHub() {
        // The order matters: the stored values are written out, then loaded, and only then is the
        // hub built from them. One frame lets the scene start. If the hub is not found the result
        // is null, which is why callers assert on it.
        eng::SettingsStore::getInstance()->commit();
        reloadProgress();
        eng::Scene* scene = CMainScene::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
        hub = dynamic_cast<CMainScene*>(scene->getChildByTag(0));
        return hub;
    }

    Widget* widget(const std::string& path) const { return hub->getRoot()->getChildByPath(path); }
    // Finds the widget to touch. The node whose scale the press test compares comes from
    // hub->getBuilding instead.
    Widget* building(int i) const { return widget("ScrollView/map_2/Button_" + std::to_string(i)); }
    Widget* claimButton() const { return hub->getLoginPanel()->getChildByPath("bg/button"); }
    std::string text(const std::string& path) const {
        Widget* w = widget(path);
        if (auto* t = dynamic_cast<eng::ui::Text*>(w)) return t->getString();
        if (auto* a = dynamic_cast<eng::ui::DigitAtlasText*>(w)) return a->getString();
        return "<none>";
    }
    int tili() const { return CSingleton<CPlayerInfo>::getInstance()->getTili(); }
    int items(int id) const { return CSingleton<CItemInfo>::getInstance()->getItemCount(id); }
    // The prompt boxes on the hub, newest last.
    int prompts() const {
        int n = 0;
        for (eng::Node* c : hub->getChildren()) n += dynamic_cast<PromptBox*>(c) ? 1 : 0;
        return n;
    }

    CMainScene* hub = nullptr;
};

TEST_F(MainSceneTest, FirstHubHandsOutTheStarterKitAndOffersDayOne) {
    store("iCount36", 4);
    store("heroLevel2", 7);
    store("heroExp2", 55);
    // The seeded values are written out before the count is read, so they are not part of the
    // difference. The commit inside openHub then has nothing new from the test to write.
    eng::SettingsStore::getInstance()->commit();
    const long commitsBefore = eng::SettingsStore::getInstance()->getCommitCount();
    ASSERT_NE(openHub(), nullptr);
    // Kit, hero reset and achievement counts go to disk together, not per hero.
    EXPECT_EQ(eng::SettingsStore::getInstance()->getCommitCount() - commitsBefore, 1);
    EXPECT_EQ(items(10), 1);
    EXPECT_EQ(items(15), 1);
    EXPECT_EQ(items(31), 3);
    EXPECT_EQ(items(36), 6);
    // Hero 2 was seeded at level 7 with 55 experience, so level 1 with 0 shows that the first hub
    // replaces stored hero progress.
    EXPECT_EQ(CSingleton<CHeroInfo>::getInstance()->getLevel(2), 1);
    EXPECT_EQ(CSingleton<CHeroInfo>::getInstance()->getExp(2), 0);

    ASSERT_NE(hub->getLoginPanel(), nullptr);
    Widget* bg = hub->getLoginPanel()->getChildByName("bg");
    for (int k = 1; k <= 7; ++k) {
        Widget* slot = bg->getChildByName(std::to_string(k));
        ASSERT_NE(slot, nullptr) << k;
        // Slot 1 is today's, so it carries neither the claimed mark nor the mask; slots 2 to 7 are
        // masked.
        EXPECT_FALSE(slot->getChildByName("yilingqu")->isVisible()) << k;
        EXPECT_EQ(slot->getChildByName("mb")->isVisible(), k > 1) << k;
    }
    // The guide waits for the claim.
    EXPECT_EQ(hub->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
}

TEST_F(MainSceneTest, ClaimGivesTheRewardOnceAndEndsWithTheGuide) {
    ASSERT_NE(openHub(), nullptr);
    const int money = CSingleton<CPlayerInfo>::getInstance()->getMoney();
    tapOn(claimButton());
    // The second tap comes while the claim is still playing out. The money may rise by day one's
    // 800 only once, and the record must already be in the store at this point, before the
    // animation has ended.
    tapOn(claimButton());
    EXPECT_EQ(CSingleton<CPlayerInfo>::getInstance()->getMoney(), money + 800);
    EXPECT_TRUE(hub->isClaimPressed());
    EXPECT_EQ(stored("MRday"), 6);
    EXPECT_EQ(stored("MRmonth"), 11);
    EXPECT_EQ(stored("MRlogNumber"), 1);
    EXPECT_TRUE(eng::SettingsStore::getInstance()->getBool("MRrecevie", false));

    // 50 * 11 / 10 gives 55 frames for the 1.1 seconds, and two spare frames cover the start of
    // the actions.
    frames(FRAMES_PER_SECOND * 11 / 10 + 2);   // 0.1 s to the mark, 1.0 s to the chest
    Widget* mark = hub->getLoginPanel()->getChildByPath("bg/1/yilingqu");
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FLOAT_EQ(mark->getScale(), 1.0f);
    EXPECT_NE(hub->getChildByTag(CMainScene::CHEST_TAG), nullptr);
    EXPECT_EQ(prompts(), 1);

    frames(2 * FRAMES_PER_SECOND + 2);
    EXPECT_EQ(hub->getChildByTag(CMainScene::CHEST_TAG), nullptr);
    // The panel is moved away and not removed, so getLoginPanel still returns it after the claim.
    // The guide that was held back earlier appears now.
    EXPECT_EQ(hub->getLoginPanel()->getPosition(), eng::Vec2(1000, 800));
    EXPECT_NE(hub->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
}

TEST_F(MainSceneTest, LoginPanelFollowsTheStoredStreak) {
    // The clock says 6 December, so a last claim on day 5 with number 3 makes slot 4 today's: 1 to
    // 3 are marked as claimed, 5 to 7 are masked. Where no panel is shown, today is 0 and is not
    // read.
    const struct {
        int day, number;
        bool shown;
        int today;
    } CASES[] = {
        {5, 3, true, 4},    // yesterday was day 3
        {6, 3, false, 0},   // claimed today already
        {4, 3, true, 1},    // a day missed
        {5, 7, false, 0},   // all seven claimed
    };
    for (const auto& c : CASES) {
        // Each case gets its own SetUp and TearDown. The framework has already run SetUp once
        // before the loop and runs TearDown once more after it, so both must stand being called
        // twice in a row.
        SetUp();
        store("MRday", c.day);
        store("MRmonth", 11);
        store("MRlogNumber", c.number);
        store("playerGuideNum", 101);
        ASSERT_NE(openHub(), nullptr);
        EXPECT_EQ(hub->getLoginPanel() != nullptr, c.shown) << c.day << "/" << c.number;
        if (c.shown) {
            for (int k = 1; k <= 7; ++k) {
                Widget* slot = hub->getLoginPanel()->getChildByPath("bg/" + std::to_string(k));
                EXPECT_EQ(slot->getChildByName("yilingqu")->isVisible(), k < c.today) << k;
                EXPECT_EQ(slot->getChildByName("mb")->isVisible(), k > c.today) << k;
            }
        }
        TearDown();
    }
}

TEST_F(MainSceneTest, OfflineRefillOnOpening) {
    // The last stamp is 10:30 on 6 December and a point takes ten minutes. By 10:55 that is 25
    // minutes, so 90 becomes 92; by 12:10 it is 100 minutes, so 50 becomes 60; by 09:50 the next
    // day it is 140 points, cut off at 100. A clock set back gives nothing.
    const struct {
        const char* now;
        int stamina, expected;
        const char* recovery;
    } CASES[] = {
        {"2026-12-06T10:55:00", 90, 92, "05:59"},
        {"2026-12-06T12:10:00", 50, 60, "09:59"},
        {"2026-12-07T09:50:00", 10, 100, "10:00"},
        {"2026-12-06T10:20:00", 50, 50, "09:59"},   // clock set back
    };
    for (const auto& c : CASES) {
        SetUp();
        GameClock::startAt(*GameClock::parse(c.now));
        store("playerGuideNum", 101);
        claimedToday();   // no login panel in the way
        store("tili", c.stamina);
        store("TiLiminute", 30);
        store("TiLihour", 10);
        store("TiLiday", 6);
        store("TiLimonth", 11);
        ASSERT_NE(openHub(), nullptr);
        EXPECT_EQ(tili(), c.expected) << c.now;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d<100", c.expected);
        EXPECT_EQ(text("playerHead/tiliNum"), digits) << c.now;
        auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget("playerHead/jingyan"));
        // Full stamina is 100, so the bar's percentage is the stamina itself.
        EXPECT_FLOAT_EQ(bar->getPercent(), float(c.expected)) << c.now;
        // The recovery text is compared after a second because the timer's first tick writes it.
        // At full stamina that tick writes 10:00 instead of counting down.
        frames(FRAMES_PER_SECOND);
        EXPECT_EQ(text("playerHead/tishikuang/huifushijian"), c.recovery) << c.now;
        TearDown();
    }
}

TEST_F(MainSceneTest, LiveRefillCreditsAPointOnTheSixHundredFirstTick) {
    store("playerGuideNum", 101);
    claimedToday();
    store("tili", 98);
    // The stamp equals the clock's start, so no offline credit comes in and the live countdown
    // begins from its full length.
    store("TiLiminute", 30);   // the last hub closed just now
    store("TiLihour", 10);
    store("TiLiday", 6);
    store("TiLimonth", 11);
    ASSERT_NE(openHub(), nullptr);
    // Up to the first tick of the 1-second timer.
    int waited = 0;
    while (text("playerHead/tishikuang/huifushijian") != "09:59" && waited++ < FRAMES_PER_SECOND) frames(1);
    // If the text never appears, the last waited++ leaves 51 here, one above the limit, so a
    // timeout fails and a match on the 50th frame still passes.
    ASSERT_LE(waited, FRAMES_PER_SECOND);
    // The tick just seen shows 09:59, which is 599 seconds, so 599 more ticks reach 00:00 with the
    // point still unpaid. The tick after that pays it and shows 09:59 again, and so the second
    // point takes 600 ticks.
    frames(599 * FRAMES_PER_SECOND);
    EXPECT_EQ(tili(), 98);
    EXPECT_EQ(text("playerHead/tishikuang/huifushijian"), "00:00");
    frames(FRAMES_PER_SECOND);
    EXPECT_EQ(tili(), 99);
    // The point is in the store as soon as it is credited, not only when the hub closes.
    EXPECT_EQ(stored("tili"), 99);
    EXPECT_EQ(text("playerHead/tiliNum"), "99<100");
    EXPECT_EQ(text("playerHead/tishikuang/huifushijian"), "09:59");
    frames(600 * FRAMES_PER_SECOND);
    EXPECT_EQ(tili(), 100);
    // The tick that brings stamina to 100 does not stop the timer. The next one finds it full,
    // writes 10:00 and unschedules itself.
    EXPECT_TRUE(hub->isScheduled(&CMainScene::updateTiLiTime));
    frames(FRAMES_PER_SECOND);
    EXPECT_EQ(text("playerHead/tishikuang/huifushijian"), "10:00");
    EXPECT_FALSE(hub->isScheduled(&CMainScene::updateTiLiTime));
}

TEST_F(MainSceneTest, FullStaminaStopsTheClockAfterItsFirstTick) {
    store("playerGuideNum", 101);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    // The timer is scheduled even when stamina is already full, as it is here without a stored
    // value. Its first tick is needed to write the 10:00.
    EXPECT_TRUE(hub->isScheduled(&CMainScene::updateTiLiTime));
    frames(FRAMES_PER_SECOND);
    EXPECT_EQ(text("playerHead/tishikuang/huifushijian"), "10:00");
    EXPECT_FALSE(hub->isScheduled(&CMainScene::updateTiLiTime));
    EXPECT_EQ(tili(), 100);
}

TEST_F(MainSceneTest, HeaderRedrawsOnTheFrameAfterAnAccountChange) {
    store("playerGuideNum", 101);
    claimedToday();
    store("money", 40);
    store("gold", 7);
    ASSERT_NE(openHub(), nullptr);
    EXPECT_EQ(text("money/count"), "40");
    EXPECT_EQ(text("zuoShi/count"), "7");
    CPlayerInfo& p = *CSingleton<CPlayerInfo>::getInstance();
    p.addMoney(123);
    p.addGold(-2);
    p.setTili(70);
    // The header still shows the old amount, since changing the account does not touch the
    // widgets. Several changes before the next frame are drawn together: 40 + 123 = 163 and 7 - 2
    // = 5.
    EXPECT_EQ(text("money/count"), "40");
    frames(1);
    EXPECT_EQ(text("money/count"), "163");
    EXPECT_EQ(text("zuoShi/count"), "5");
    EXPECT_EQ(text("playerHead/tiliNum"), "70<100");
    // The frame that redraws also has to leave this flag down.
    EXPECT_FALSE(CSingleton<CTools>::getInstance()->getPinfoOn());
    EXPECT_FALSE(widget("money/money_Add/Image_jia")->isVisible());
    EXPECT_FALSE(widget("zuoShi/zuiShi_Add/Image_21")->isVisible());
    EXPECT_NE(widget("playerHead/touXiang")->getChildByTag(CMainScene::HERO_ICON_TAG), nullptr);
}

TEST_F(MainSceneTest, TeardownSavesTheRefillStamp) {
    store("playerGuideNum", 101);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    // From 10:30:00 this passes 10:31:00 by about a second, so the saved minute does not hang on a
    // single frame.
    frames(61 * FRAMES_PER_SECOND);   // the clock runs on with the frames
    // Ending the director closes the hub, and that is when the stamp is expected to be written.
    eng::Director::getInstance()->end();
    EXPECT_EQ(stored("TiLiminute"), 31);
    EXPECT_EQ(stored("TiLihour"), 10);
    EXPECT_EQ(stored("TiLiday"), 6);
    EXPECT_EQ(stored("TiLimonth"), 11);
    testsupport::reopenStore();   // it was flushed
    EXPECT_EQ(stored("TiLiminute"), 31);
}

TEST_F(MainSceneTest, BuildingsScaleWhilePressed) {
    store("playerGuideNum", 101);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    const struct {
        int index;
        float idle, pressed;
        float percent;
    } CASES[] = {
        {2, 0.9f, 0.95f, 1},
        {6, 0.5f, 0.55f, 1},
        {1, 0.9f, 0.95f, 100},
    };
    for (const auto& c : CASES) {
        // The building has to be scrolled into view before it can be touched: 1 is close to the
        // left end of the map and 100 is the right end. The frame afterwards lets the new position
        // take effect.
        hub->getMap()->jumpToPercentHorizontal(c.percent);
        frames(1);
        eng::Node* b = hub->getBuilding(c.index);
        ASSERT_NE(b, nullptr) << c.index;
        EXPECT_FLOAT_EQ(b->getScale(), c.idle);
        touchDown(building(c.index));
        EXPECT_FLOAT_EQ(b->getScale(), c.pressed) << c.index;
        // Released off the building: cancelled, back to idle.
        eng::Director::getInstance()->queueInput(
            [] { eng::Director::getInstance()->getEventDispatcher()->touchEnded(0, eng::Vec2(480, 520)); });
        // The release is queued as input, so it needs a frame to be delivered before the scale is
        // read.
        frames(1);
        EXPECT_FLOAT_EQ(b->getScale(), c.idle) << c.index;
    }
}

TEST_F(MainSceneTest, EndlessBuildingNeedsAHeroAboveLevelTwo) {
    store("playerGuideNum", 101);
    claimedToday();
    // Hero 0 is unlocked but only at level 2, and hero 1 has the level but is not unlocked, so
    // neither opens the building. Raising hero 0 to 3 is enough.
    store("heroActive0", 1);
    store("heroLevel0", 2);
    store("heroLevel1", 9);   // locked heroes do not count
    ASSERT_NE(openHub(), nullptr);
    hub->getMap()->jumpToPercentHorizontal(50);
    frames(1);
    tapOn(building(3));
    ASSERT_EQ(prompts(), 1);
    EXPECT_EQ(hub->getChildByTag(CScreenLayer::PROMPT_TAG)->getLocalZOrder(), CScreenLayer::PROMPT_Z_ORDER);
    // A level-3 hero qualifies: no second refusal.
    CSingleton<CHeroInfo>::getInstance()->setLevel(0, 3);
    tapOn(building(3));
    // The first prompt is still on the hub and is counted again, so 1 means that the second tap
    // added none.
    EXPECT_EQ(prompts(), 1);
}

// The hub shows its own steps and, for a step that goes on behind one of its
// buildings (back after a relaunch), that building's hole with the step's text;
// the map scrolls to where that hole is. A guided run cut short (no stage won
// here) is played again from its departure.
TEST_F(MainSceneTest, MapScrollAndOverlayFollowTheTutorialStep) {
    constexpr int NONE = -1;
    // The stored step alone does not decide what is shown; the frontier stage counts too. Step 12
    // with frontier 0 goes back to step 7 at hole 4 on the right end, while with frontier 1 it
    // stays at 12 on the left. Step 101 has no overlay and the map rests in the middle.
    const struct {
        int step, frontier;
        float percent;
        int shown, hole;
    } CASES[] = {
        {0, 0, 1, 0, 0},      {2, 0, 1, 2, 0},          {3, 0, 1, 3, 0},    {10, 0, 100, 7, 4},   {11, 1, 100, 7, 4},
        {12, 0, 100, 7, 4},   {12, 1, 1, 12, 12},       {16, 1, 1, 16, 15}, {17, 1, 1, 17, 15},   {35, 2, 100, 28, 18},
        {35, 3, 1, 36, 36},   {36, 3, 1, 36, 36},       {42, 3, 1, 42, 40}, {43, 3, 100, 43, 43}, {46, 3, 100, 46, 44},
        {47, 3, 100, 47, 44}, {101, 3, 50, NONE, NONE},
    };
    for (const auto& c : CASES) {
        SetUp();
        store("playerGuideNum", c.step);
        store("iCurrentStage", c.frontier);
        claimedToday();
        ASSERT_NE(openHub(), nullptr);
        eng::ui::ScrollView* map = hub->getMap();
        // The map can move by the part of its content that does not fit in the view. The container
        // moves left as the map scrolls right, so x runs from 0 down to -range; 100 percent gives
        // exactly -range.
        const float range = map->getInnerContainerSize().width - map->getContentSize().width;
        const float x = map->getInnerContainerPosition().x;
        EXPECT_NEAR(x, -range * c.percent / 100, 0.01) << c.step;
        const auto* overlay = dynamic_cast<PlayerGuide*>(hub->getChildByTag(CScreenLayer::GUIDE_TAG));
        EXPECT_EQ(overlay ? overlay->getStep() : NONE, c.shown) << c.step;
        EXPECT_EQ(overlay ? overlay->getHoleStep() : NONE, c.hole) << c.step;
        // Parallax of the two far layers.
        Widget* far = map->getChildByName("map_0");
        Widget* mid = map->getChildByName("map_1");
        // The far layers sit inside the moving map and follow x at an eighth and a quarter. With x
        // at -800 the far one would stand at 719.3 and the middle one at 136.6.
        EXPECT_NEAR(far->getPositionX(), 0.125f * x + 819.3f, 0.01) << c.step;
        EXPECT_NEAR(mid->getPositionX(), 0.25f * x + 336.6f, 0.01) << c.step;
        TearDown();
    }
}

// A screen over the hub closed without its step done (the stage map an
// achievement's "go" opened at step 13, the first stage not yet won) leaves
// the pointer back on the hub, so the tutorial can still go on.
TEST_F(MainSceneTest, AScreenClosedWithoutItsStepDoneBringsThePointerBack) {
    store("playerGuideNum", 13);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    // The tap goes to the centre of the hole taken from the guide table, so the test follows the
    // table if a hole is moved.
    const _PlayerGuideInfo& pointed = *CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(12);
    tap(eng::Vec2(pointed.x + pointed.width / 2, pointed.y + pointed.height / 2));   // the achievements
    frames(FRAMES_PER_SECOND / 2);
    // While the achievements are open the hub has no pointer of its own, so the one found at the
    // end must have been put back.
    EXPECT_EQ(hub->getChildByTag(CScreenLayer::GUIDE_TAG), nullptr);
    const _PlayerGuideInfo& claim = *CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(13);
    tap(eng::Vec2(claim.x + claim.width / 2, claim.y + claim.height / 2));   // "go": the first stage
    frames(1);
    CScreenLayer* map = nullptr;
    for (eng::Node* child : hub->getChildren())
        if (auto* m = dynamic_cast<CSelectStageLayer*>(child)) map = m;
    // The stage map is looked up among the hub's children by type, and the test stops here if "go"
    // did not open it.
    ASSERT_NE(map, nullptr);
    tapOn(map->findWidget("close"));
    frames(FRAMES_PER_SECOND / 2);
    const auto* pointer = dynamic_cast<PlayerGuide*>(hub->getChildByTag(CScreenLayer::GUIDE_TAG));
    ASSERT_NE(pointer, nullptr);
    // The step is still 13, but the pointer uses the hole of step 12, so it leads the player into
    // the achievements again.
    EXPECT_EQ(pointer->getStep(), 13);
    EXPECT_EQ(pointer->getHoleStep(), 12);
}

TEST_F(MainSceneTest, TimeTooltipShowsWhileTheStaminaBarIsHeld) {
    store("playerGuideNum", 101);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    // The tooltip always exists. It waits at x -120 and moves to 150 while the bar is held.
    EXPECT_FLOAT_EQ(hub->getTooltip()->getPositionX(), -120);
    touchDown(widget("playerHead/Panel_0"));
    frames(1);
    EXPECT_TRUE(hub->isTooltipActive());
    EXPECT_FLOAT_EQ(hub->getTooltip()->getPositionX(), 150);
    // The seconds are written without a leading zero, so 10:30:00 reads 10:30:0.
    EXPECT_EQ(text("playerHead/tishikuang/dangqianshijian"), "10:30:0");
    touchUp(widget("playerHead/Panel_0"));
    EXPECT_FALSE(hub->isTooltipActive());
    EXPECT_FLOAT_EQ(hub->getTooltip()->getPositionX(), -120);
}

TEST_F(MainSceneTest, FirstStageMapTapPlaysTheStoryOnce) {
    store("playerGuideNum", 4);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    tapOn(building(1));
    // Six frames: a tenth of a second plus one to spare before the story is looked for.
    frames(FRAMES_PER_SECOND / 10 + 1);
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), 5);
    EXPECT_NE(hub->getChildByTag(CMainScene::STORY_TAG), nullptr);
    // The story's three parts play through, then it is gone for good.
    for (int i = 0; i < 60 * FRAMES_PER_SECOND && hub->getChildByTag(CMainScene::STORY_TAG); ++i) frames(1);
    // The wait stops after 60 seconds of frames at the latest, so a story that never ends fails
    // here and does not hang the run.
    EXPECT_EQ(hub->getChildByTag(CMainScene::STORY_TAG), nullptr);
    EXPECT_TRUE(CSingleton<CPlayerGuideInfo>::getInstance()->getPlayAnimation());
}

TEST_F(MainSceneTest, EachTapOnTheStoryMovesToItsNextPictureAndTheLastToTheMap) {
    store("playerGuideNum", 4);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    tapOn(building(1));
    frames(FRAMES_PER_SECOND / 10 + 1);
    auto* story = dynamic_cast<eng::AnimatedSkeleton*>(hub->getChildByTag(CMainScene::STORY_TAG));
    ASSERT_NE(story, nullptr);
    const eng::Vec2 screen(480, 270);
    // Searches the hub's current children on each call, so the same check works before and after
    // the map opens.
    const auto mapOpen = [this] {
        for (eng::Node* child : hub->getChildren())
            if (dynamic_cast<CSelectStageLayer*>(child)) return true;
        return false;
    };
    for (const char* shown : {"action1", "action2", "action3"}) {
        // A few frames let the next picture's animation start before its name is read. The map
        // must still be closed at each of the three, so only the last tap can open it.
        frames(5);
        ASSERT_NE(story->getCurrentAnimation(), nullptr) << shown;
        EXPECT_EQ(story->getCurrentAnimation()->getAnimationName(), shown);
        EXPECT_FALSE(mapOpen()) << shown;
        tap(screen);
        frames(1);
    }
    // The story is looked up by its tag again, because the pointer held above may no longer be
    // valid once the story is gone.
    EXPECT_EQ(hub->getChildByTag(CMainScene::STORY_TAG), nullptr);
    EXPECT_TRUE(mapOpen());
    EXPECT_TRUE(CSingleton<CPlayerGuideInfo>::getInstance()->getPlayAnimation());
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum(), 5);
}

TEST_F(MainSceneTest, SettingsOpenAsTheOnePopup) {
    store("playerGuideNum", 101);
    claimedToday();
    ASSERT_NE(openHub(), nullptr);
    tapOn(widget("setButton"));
    eng::Node* settings = hub->getChildByTag(3);
    ASSERT_NE(dynamic_cast<CSetupLayer*>(settings), nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 1);
    // The open flag goes up with the pop-up; while it is up, another tap must not add a second
    // settings layer.
    EXPECT_TRUE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
    tapOn(widget("setButton"));   // under the pop-up's own widgets or not: no second one
    int count = 0;
    for (eng::Node* c : hub->getChildren()) count += dynamic_cast<CSetupLayer*>(c) ? 1 : 0;
    EXPECT_EQ(count, 1);
}

}   // namespace
