// The lottery on the real layouts, tables and marker armature: the free draw
// by the game clock's day, the paid draws, the marker's laps and slow ticks,
// the prize box, the tutorial steps and the stored keys afterwards.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/Armature.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/Text.h"
#include "src/app/GameClock.h"
#include "src/data/CChouJiangInfo.h"
#include "src/economy/ChouJiangLayer.h"
#include "tests/game/economy/TableScreenTest.h"

namespace {

constexpr int SECOND = 50;   // frames
// Upper limit for runMarker, 500 frames. The longest run expected below is 117 frames, so a marker
// that never stops ends the loop and fails on its counts instead of hanging the test.
constexpr int MAX_RUN_FRAMES = 10 * SECOND;

class ChouJiangLayerTest : public TableScreenTest {
protected:
    // The fixed date matters to the tests: the stored day 339 and year 2026 checked below come
    // from it. Tests that need another day start the clock again themselves.
    void SetUp() override {
        TableScreenTest::SetUp();
        startClockAt("2026-12-06T10:30:00");
        srand48(7);
    }
    // The clock belongs to GameClock rather than to the fixture, so it is handed back here;
    // otherwise the next test would go on with this one's date.
    void TearDown() override {
        GameClock::useSystemTime();
        TableScreenTest::TearDown();
    }
    // The result of parse is dereferenced directly, so the text must be a time that it accepts, in
    // the form used in SetUp.
    static void startClockAt(const char* when) { GameClock::startAt(*GameClock::parse(when)); }
    // As on a fresh installation.
    static void forgetFreeDraws() {
        // These are the keys a free draw writes. Tests that loop over cases call this themselves,
        // because SetUp runs once per test and not once per case.
        for (const char* key : {"day", "freeTypeToday", "freeDrawYear"}) eng::SettingsStore::getInstance()->erase(key);
    }

    // Sets the pop-up flag as the opener of the screen would, and waits past the opening animation
    // so that taps land on settled widgets. The scene holds the layer, so a test that looks at it
    // after closing has to retain it first.
    ChouJiangLayer* open() {
        ChouJiangLayer* lottery = ChouJiangLayer::create();
        scene_->addChild(lottery, 0, 4);
        player().setLayerOpenType(true);
        frames(OPENING_FRAMES + 10);
        return lottery;
    }
    static void press(ChouJiangLayer* lottery, const char* path) { tapWidget(lottery->findWidget(path)); }
    static std::string freeLabel(ChouJiangLayer* lottery) {
        return lottery->findWidget<eng::ui::Text>("Image_51/button/number")->getString();
    }
    // Running means that the tick is still scheduled. Visibility would not do: the marker stays
    // visible for a second after its last tick, until the prize box opens.
    static bool markerRunning(ChouJiangLayer* lottery) { return lottery->isScheduled(&ChouJiangLayer::updateArmature); }
    // Frames until the marker has stopped; its ticks counted by its moves (the first tick
    // puts it where it starts, every later one moves it on).
    static int runMarker(ChouJiangLayer* lottery, int* frameCount = nullptr) {
        int ticks = 1, frameNo = 0;
        eng::Vec2 last = lottery->getMarker()->getPosition();
        while (markerRunning(lottery) && frameNo < MAX_RUN_FRAMES) {
            frames(1);
            ++frameNo;
            // A tick is seen as a change of position between two frames, so the count is right as
            // long as no frame holds two ticks.
            if (lottery->getMarker()->getPosition() != last) ++ticks;
            last = lottery->getMarker()->getPosition();
        }
        if (frameCount) *frameCount = frameNo;
        return ticks;
    }
    // A missing label gives -1, which matches no expected count, so a changed layout fails the
    // comparison instead of passing as 0. The prize box must exist; callers assert that first.
    static int boxCount(ChouJiangLayer* lottery, int kind) {
        auto* label = dynamic_cast<eng::ui::DigitAtlasText*>(
            lottery->getPrizeBox()->getChildByPath("bg/jiangpin/prop_" + std::to_string(kind) + "/number"));
        return label ? std::stoi(label->getString()) : -1;
    }
    // The pieces of each entry's item held now.
    static std::vector<int> prizeItemCounts(int record) {
        std::vector<int> counts;
        for (const auto& prize : CChouJiangInfo::getInstance()->getInfoById(record)->prizes)
            counts.push_back(items().getItemCount(prize[0]));
        return counts;
    }
    // The caller passes the opposite of the value it expects as the fallback, so a key that was
    // never stored fails the check.
    static bool storedBool(const char* key, bool otherwise) {
        testsupport::reopenStore();
        return eng::SettingsStore::getInstance()->getBool(key, otherwise);
    }
};

TEST(ChouJiangRoll, ARollWinsTheEntryWhoseRangeHoldsIt) {
    _ChouJiangInfo record;
    // The second number of an entry is the exclusive upper bound of its range: 9 wins entry 0 and
    // 10 wins entry 1. The last entry gets the bound 5, below its neighbour's 70, to show that
    // rolls from 70 to 100 reach it whatever its bound is.
    for (int k = 0; k < 8; ++k) record.prizes.push_back({0, k < 7 ? 10 * (k + 1) : 5, 1});
    struct Case {
        int roll, entry;
    } cases[] = {{0, 0}, {5, 0}, {9, 0}, {10, 1}, {35, 3}, {69, 6}, {70, 7}, {99, 7}, {100, 7}};
    for (const Case& c : cases) EXPECT_EQ(ChouJiangLayer::winningEntry(record, c.roll), c.entry) << c.roll;
}

TEST(ChouJiangRoll, BoundsThatDoNotRiseStillGiveEveryRollAnEntry) {
    _ChouJiangInfo record;
    const int bounds[8] = {30, 10, 10, 50, 40, 40, 20, 0};
    for (int b : bounds) record.prizes.push_back({0, b, 1});
    for (int roll = 0; roll <= 100; ++roll) EXPECT_GE(ChouJiangLayer::winningEntry(record, roll), 0) << roll;
    // Entry 0 covers 0 to 29, entries 1 and 2 have empty ranges (30 to 10, 10 to 10), and entry 3
    // runs from 10 up to 50, so it is the first to hold 45.
    EXPECT_EQ(ChouJiangLayer::winningEntry(record, 45), 3);   // the first range that holds it
}

TEST_F(ChouJiangLayerTest, TheFreeDrawFollowsTheDayOfTheGameClock) {
    // The day is stored as its number within the year, which falls from 364, or 365 in leap year
    // 2028, to 0 at New Year. A test for a larger day would miss that, and the day alone would
    // miss the last row, where 6 December is 339 in both years.
    struct Case {
        const char* what;
        const char* drawnAt;   // a free draw then (null: never)
        const char* openedAt;
        const char* label;
    } cases[] = {
        {"first opening after installation", nullptr, "2026-12-06T10:30:00", "1/1"},
        {"later the same day", "2026-12-06T08:00:00", "2026-12-06T23:59:00", "0/1"},
        {"the next day", "2026-12-06T23:59:00", "2026-12-07T00:01:00", "1/1"},
        {"over the year's end", "2026-12-31T20:00:00", "2027-01-01T09:00:00", "1/1"},
        {"on New Year's Day itself", "2027-01-01T00:10:00", "2027-01-01T09:00:00", "0/1"},
        {"a leap year's last day", "2028-12-31T20:00:00", "2029-01-01T09:00:00", "1/1"},
        {"the same day of the year, a year later", "2025-12-06T10:00:00", "2026-12-06T10:30:00", "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetFreeDraws();
        if (c.drawnAt) {
            startClockAt(c.drawnAt);
            ChouJiangLayer* before = open();
            ASSERT_EQ(freeLabel(before), "1/1");
            press(before, "Image_51/button");
            EXPECT_EQ(freeLabel(before), "0/1");
            // The second opening makes a new layer, so what it knows of this draw comes from the
            // stored keys.
            before->removeFromParent();
        }
        startClockAt(c.openedAt);
        ChouJiangLayer* lottery = open();
        EXPECT_EQ(freeLabel(lottery), c.label);
        EXPECT_EQ(lottery->getFreeDrawsLeft(), c.label[0] - '0');
        // Drops what the earlier draw and the opening traced, so the prompts below belong to this
        // press.
        trace_.clear();
        press(lottery, "Image_51/button");
        EXPECT_EQ(traced("prompt").empty(), c.label[0] == '1');
        if (c.label[0] == '0') {
            EXPECT_EQ(traced("prompt"), std::vector<std::string>{"免费抽奖次数已用尽"});
        }
        lottery->removeFromParent();
    }
}

TEST_F(ChouJiangLayerTest, AFreeDrawStoresTheDayCreditsThePrizeAndEndsInThePrizeBox) {
    const std::vector<int> before = prizeItemCounts(1);
    ChouJiangLayer* lottery = open();
    press(lottery, "Image_51/button");
    EXPECT_TRUE(lottery->getMarker()->isVisible());
    EXPECT_FALSE(lottery->findWidget("Button_0")->isTouchEnabled());
    // Credited at once, before the marker stops.
    const int won = lottery->getTarget();
    // The target is used as an index on the next line, so the test has to stop here if no entry
    // was won.
    ASSERT_GE(won, 0);
    const auto& prize = CChouJiangInfo::getInstance()->getInfoById(1)->prizes[won];
    EXPECT_EQ(items().getItemCount(prize[0]), before[won] + prize[2]);
    EXPECT_EQ(stored(itemKey(prize[0])), before[won] + prize[2]);
    // The eleven months before December have 334 days in 2026, so 6 December is the 340th day,
    // number 339.
    EXPECT_EQ(stored("day"), 339);   // 6 December, counted from 0
    EXPECT_FALSE(storedBool("freeTypeToday", true));
    EXPECT_EQ(stored("freeDrawYear"), 2026);

    runMarker(lottery);
    EXPECT_EQ(lottery->getMarker()->getPosition(), ChouJiangLayer::positionOf(won));
    // Pins the pause to the frame: no box after 49 frames, the box on the 50th.
    frames(SECOND - 1);
    EXPECT_EQ(lottery->getPrizeBox(), nullptr);
    frames(1);
    ASSERT_NE(lottery->getPrizeBox(), nullptr);
    EXPECT_FALSE(lottery->getMarker()->isVisible());
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(boxCount(lottery, kind), kind == ChouJiangLayer::kindOf(won) ? 1 : 0);

    frames(OPENING_FRAMES);
    tapWidget(lottery->getPrizeBox()->getChildByPath("bg/close"));
    frames(SECOND * 6 / 10);
    EXPECT_EQ(lottery->getPrizeBox(), nullptr);
    EXPECT_TRUE(lottery->findWidget("Button_0")->isTouchEnabled());
    EXPECT_EQ(lottery->getPrizeCount(ChouJiangLayer::kindOf(won)), 0);
}

struct Paid {
    const char* button;
    int gold;
    int goldAfter, rolls, record;
};
// Each price is tried exactly and one diamond short: 1, 8 and 88 diamonds for 1, 10 and 100 rolls.
// The row with 100 diamonds shows that the rest, 12, is kept. Zero rolls marks a refused draw.
const Paid PAID[] = {
    {"Button_0", 1, 0, 1, 1},   {"Button_0", 0, 0, 0, 1},    {"Button_1", 8, 0, 10, 2},     {"Button_1", 7, 7, 0, 2},
    {"Button_2", 87, 87, 0, 3}, {"Button_2", 88, 0, 100, 3}, {"Button_2", 100, 12, 100, 3},
};

TEST_F(ChouJiangLayerTest, PaidDrawsTakeTheirPriceAndCreditEveryRoll) {
    for (const Paid& c : PAID) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.gold));
        player().setGold(c.gold);
        // The rows share one fixture and items pile up from row to row, so wins are measured as
        // growth from here.
        const std::vector<int> before = prizeItemCounts(c.record);
        ChouJiangLayer* lottery = open();
        trace_.clear();
        press(lottery, c.button);
        EXPECT_EQ(traced("prompt"), c.rolls ? std::vector<std::string>{} : std::vector<std::string>{"钻石不足"});
        EXPECT_EQ(player().getGold(), c.goldAfter);
        EXPECT_EQ(stored("gold"), c.goldAfter);

        // Each entry's item grew by its count once per roll it won; the kinds add up.
        const auto& prizes = CChouJiangInfo::getInstance()->getInfoById(c.record)->prizes;
        const std::vector<int> after = prizeItemCounts(c.record);
        int rolls = 0, byKind[5] = {};
        for (int k = 0; k < 8; ++k) {
            // Growth divided by the pieces per win: an entry paying 2 pieces whose item grew by 6
            // won 3 times. This needs each entry of a record to have its own item, since a shared
            // one would be counted twice.
            const int wins = (after[k] - before[k]) / prizes[k][2];
            EXPECT_EQ((after[k] - before[k]) % prizes[k][2], 0);
            EXPECT_EQ(stored(itemKey(prizes[k][0]), 0), after[k]);
            rolls += wins;
            byKind[ChouJiangLayer::kindOf(k)] += wins;
        }
        EXPECT_EQ(rolls, c.rolls);
        for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(lottery->getPrizeCount(kind), byKind[kind]);
        if (c.rolls) {
            runMarker(lottery);
            frames(SECOND);
            ASSERT_NE(lottery->getPrizeBox(), nullptr);
            for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(boxCount(lottery, kind), byKind[kind]);
        }
        lottery->removeFromParent();
    }
}

// Every roll of the free draw's record wins the wanted position for the length of the test.
class MarkerTest : public ChouJiangLayerTest {
protected:
    // Reaches just the two ends. With bounds of 101 each roll up to 100 falls in entry 0; with
    // bounds of 0 the first seven ranges are empty and each roll goes to entry 7, so any position
    // other than 0 acts as 7. The table must be restored before a second call, or the altered
    // prizes would be saved as the real ones.
    void aimAt(int position) {
        auto& prizes = CChouJiangInfo::getInstance()->getInfoById(1)->prizes;
        saved_ = prizes;
        for (int k = 0; k < 7; ++k) prizes[k][1] = position == 0 ? 101 : 0;
    }
    void TearDown() override {
        // The table is a singleton that outlives the test, so it is restored here too in case the
        // test stopped early. An empty saved_ means that aimAt was not called.
        if (!saved_.empty()) CChouJiangInfo::getInstance()->getInfoById(1)->prizes = saved_;
        ChouJiangLayerTest::TearDown();
    }
    std::vector<std::vector<int>> saved_;
};

TEST_F(MarkerTest, FourFastLapsThenSlowTicksToTheTarget) {
    struct Case {
        int target, ticks, frames;   // frames from the tap's frame to the stop
    } cases[] = {{0, 33, 82}, {7, 40, 117}};
    // Target 0 takes 33 ticks: one to place the marker and 4 laps of 8 moves. Target 7 adds 7
    // moves, making 40. Those add 117 - 82 = 35 frames, 5 per slow tick, against about 2.5 per
    // tick during the laps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        aimAt(c.target);
        forgetFreeDraws();
        ChouJiangLayer* lottery = open();
        press(lottery, "Image_51/button");
        EXPECT_EQ(lottery->getTarget(), c.target);
        int took = 0;
        EXPECT_EQ(runMarker(lottery, &took), c.ticks);
        EXPECT_EQ(took, c.frames);
        EXPECT_EQ(lottery->getLaps(), 4);
        EXPECT_EQ(lottery->getStep(), c.target);
        EXPECT_EQ(lottery->getMarker()->getPosition(), ChouJiangLayer::positionOf(c.target));
        lottery->removeFromParent();
        CChouJiangInfo::getInstance()->getInfoById(1)->prizes = saved_;
    }
}

TEST_F(ChouJiangLayerTest, ClosingWhileTheMarkerRunsKeepsThePrizesAndShowsNoBox) {
    player().setGold(8);
    const std::vector<int> before = prizeItemCounts(2);
    ChouJiangLayer* lottery = open();
    // Closing takes the layer off the scene, and the checks after it still read the layer.
    lottery->retain();
    press(lottery, "Button_1");
    tapWidget(lottery->findWidget("close"));
    frames(SECOND * 3 / 10);
    EXPECT_EQ(lottery->getParent(), nullptr);
    EXPECT_EQ(lottery->getPrizeBox(), nullptr);
    EXPECT_FALSE(markerRunning(lottery));
    EXPECT_FALSE(player().getLayerOpenType());
    // The prizes were credited on the press, so cutting the marker's run short costs the player
    // nothing.
    EXPECT_NE(prizeItemCounts(2), before);
    EXPECT_EQ(stored("gold"), 0);
    lottery->release();
}

// A new player whose free draw of the day went before the tutorial's step (and
// who has no diamonds for the others) still makes the step's draw.
TEST_F(ChouJiangLayerTest, TheTutorialDrawIsMadeWithTheDaysFreeDrawUsed) {
    guide().setGuideNum(45);
    eng::SettingsStore& store = *eng::SettingsStore::getInstance();
    // Writes the state that a free draw made today leaves behind. tm_year counts from 1900, while
    // the stored year is the full one.
    store.setInt("day", GameClock::now().tm_yday);
    store.setInt("freeDrawYear", GameClock::now().tm_year + 1900);
    store.setBool("freeTypeToday", false);
    store.commit();
    ChouJiangLayer* lottery = open();
    EXPECT_EQ(freeLabel(lottery), "0/1");
    press(lottery, "Image_51/button");
    EXPECT_EQ(stored("playerGuideNum"), 46);
    EXPECT_TRUE(markerRunning(lottery));
    // The tutorial's draw is not taken from the day's allowance, so the label stays at 0/1 and
    // does not go below zero.
    EXPECT_EQ(freeLabel(lottery), "0/1");
    EXPECT_EQ(stored("gold"), -1);   // nothing paid
}

TEST_F(ChouJiangLayerTest, TheTutorialRunsFrom45To100) {
    guide().setGuideNum(45);
    ChouJiangLayer* lottery = open();
    lottery->retain();
    ASSERT_NE(lottery->getChildByTag(500), nullptr);
    press(lottery, "Image_51/button");   // through the hole of step 45
    EXPECT_EQ(guide().getGuideNum(), 46);
    // The overlay goes with the tap and step 46 brings its own once the prize box is open, so none
    // covers the running marker.
    EXPECT_EQ(lottery->getChildByTag(500), nullptr);
    runMarker(lottery);
    frames(SECOND + OPENING_FRAMES);
    ASSERT_NE(lottery->getChildByTag(500), nullptr);   // step 46 over the prize box
    tapWidget(lottery->getPrizeBox()->getChildByPath("bg/close"));
    frames(SECOND);
    EXPECT_EQ(guide().getGuideNum(), 47);
    ASSERT_NE(lottery->getChildByTag(500), nullptr);
    press(lottery, "close");
    frames(SECOND / 2);
    EXPECT_EQ(lottery->getParent(), nullptr);
    EXPECT_EQ(guide().getGuideNum(), 100);
    EXPECT_EQ(stored("playerGuideNum"), 100);
    EXPECT_NE(scene_->getChildByTag(500), nullptr);   // the final message on the hub
    lottery->release();
}

}   // namespace
