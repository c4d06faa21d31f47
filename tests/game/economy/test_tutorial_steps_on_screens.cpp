// Each screen that owns tutorial steps, opened at a step as a relaunch leaves
// the progress: the overlay it shows on opening, and what its closing shows on
// the screen below when the progress already stands at the step it leads to.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "src/economy/AchievementLayer.h"
#include "src/economy/BankLayer.h"
#include "src/economy/ChouJiangLayer.h"
#include "src/economy/GemUpgradeLayer.h"
#include "src/heroes/HeroAltarLayer.h"
#include "src/hub/BattleReadyLayer.h"
#include "src/hub/CSelectStageLayer.h"
#include "src/screen/PlayerGuide.h"
#include "tests/game/economy/HeroTableScreenTest.h"

namespace {

constexpr int SECOND = 50;   // frames

struct Screen {
    const char* name;
    std::function<CScreenLayer*()> create;
    const char* close;   // the close button's path
};
const Screen ALTAR{"altar", [] { return HeroAltarLayer::create(); }, "close"};
const Screen ACHIEVEMENTS{"achievements", [] { return AchievementLayer::create(); }, "close"};
const Screen BANK{"bank", [] { return BankLayer::create(); }, "close"};
const Screen GEMS{"gem synthesis", [] { return GemUpgradeLayer::create(); }, "Info/close"};
const Screen LOTTERY{"lottery", [] { return ChouJiangLayer::create(); }, "close"};
const Screen STAGE_MAP{"stage map", [] { return CSelectStageLayer::create(); }, "close"};
const Screen READY{"battle preparation",
                   [] {
                       BattleReadyLayer* ready = BattleReadyLayer::create();
                       if (ready) ready->showLayer(true);
                       return ready;
                   },
                   "close"};

class TutorialStepsOnScreensTest : public HeroTableScreenTest {
protected:
    CScreenLayer* open(const Screen& screen, int step) {
        storeBool("heroActive0", true);   // the hero the altar and the preparation show
        storeBool("heroBattle0", true);
        storeInt("playerGuideNum", step);
        reload();
        CScreenLayer* layer = screen.create();
        EXPECT_NE(layer, nullptr);
        scene_->addChild(layer, 0, 7);
        player().setLayerOpenType(true);
        frames(SECOND);
        return layer;
    }
    static PlayerGuide* overlayOn(eng::Node* node) {
        return dynamic_cast<PlayerGuide*>(node->getChildByTag(CScreenLayer::GUIDE_TAG));
    }
};

// Back after a relaunch at a step that goes on on a screen, that screen shows
// it when it opens: the step's text over its control's hole. A selection or a
// prize box the game was closed over is gone, so the gem step asks for the
// selection again and the lottery takes the box as closed.
TEST_F(TutorialStepsOnScreensTest, OpeningAtAStepThatGoesOnThereShowsIt) {
    struct Case {
        const Screen& screen;
        int step;
        int shown, hole;   // the overlay's step and the step whose rectangle it opens
        int storedAfter;   // the progress once the screen is open
    } cases[] = {
        {ALTAR, 2, 2, 2, 2},       {ALTAR, 3, 3, 3, 3},     {ACHIEVEMENTS, 14, 14, 14, 14}, {BANK, 17, 17, 17, 17},
        {BANK, 42, 42, 42, 42},    {GEMS, 38, 37, 37, 38},  {GEMS, 39, 39, 39, 39},         {LOTTERY, 46, 47, 47, 47},
        {LOTTERY, 47, 47, 47, 47}, {STAGE_MAP, 6, 6, 5, 6}, {STAGE_MAP, 22, 22, 19, 22},    {STAGE_MAP, 28, 28, 27, 28},
        {READY, 7, 7, 7, 7},       {READY, 21, 21, 21, 21}, {READY, 22, 22, 22, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " at step " + std::to_string(c.step));
        SetUp();
        CScreenLayer* layer = open(c.screen, c.step);
        const PlayerGuide* overlay = overlayOn(layer);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getStep(), c.shown);
        EXPECT_EQ(overlay->getHoleStep(), c.hole);
        EXPECT_EQ(stored("playerGuideNum"), c.storedAfter);
        TearDown();
    }
}

// A screen's action shows the step it leads to whenever the progress stands
// there after it, also when it stood there before (a relaunch after the step
// was stored): closing shows that step on the screen below.
TEST_F(TutorialStepsOnScreensTest, ClosingAtTheStepItLeadsToShowsThatStepBelow) {
    struct Case {
        const Screen& screen;
        int step;
    } cases[] = {
        {ACHIEVEMENTS, 15}, {BANK, 18}, {BANK, 43}, {GEMS, 40}, {LOTTERY, PlayerGuide::FINAL_STEP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " at step " + std::to_string(c.step));
        SetUp();
        CScreenLayer* layer = open(c.screen, c.step);
        layer->retain();
        EXPECT_EQ(overlayOn(layer), nullptr);
        tapWidget(layer->findWidget(c.screen.close));
        frames(SECOND);
        EXPECT_EQ(layer->getParent(), nullptr);
        const PlayerGuide* below = overlayOn(scene_);
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(below->getStep(), c.step);
        EXPECT_EQ(stored("playerGuideNum"), c.step);
        layer->release();
        TearDown();
    }
}

}   // namespace
