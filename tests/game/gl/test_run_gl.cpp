// The run drawn for real: the field with the hero, coins and monsters in their
// lanes, a pickup's effect around the hero, and the fever's white flash, which
// covers the whole screen at its peak and is gone again once the sprint runs.
// The frames are also written to run_*.png in the build directory for a look.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/sdl/PngWriter.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/RunView.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/StageItemInfo.h"
#include "src/progress/CPlayerInfo.h"
#include "tests/game/gl/LoadedGameGL.h"

namespace {

// Mean brightness (0-765) of the whole frame.
double meanBrightness(const eng::RgbaImage& image) {
    // Alpha is left out, so pure white gives 765; an image without pixels gives 0 instead of a
    // division by zero.
    double sum = 0;
    const std::size_t n = image.pixels.size() / 4;
    for (std::size_t i = 0; i < n; ++i) sum += image.pixels[i * 4] + image.pixels[i * 4 + 1] + image.pixels[i * 4 + 2];
    return n ? sum / double(n) : 0;
}

// Each test begins 60 frames into a freshly created run, with run_ pointing at the battle layer
// inside the running scene.
class RunGL : public LoadedGameGL<> {
protected:
    void SetUp() override {
        LoadedGameGL::SetUp();
        // These values are written before createScene, so the layer is built with them already in
        // place.
        CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(100);
        CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
        CSingleton<CStageInfo>::getInstance()->setClickStage(3);
        // A fixed seed makes the drand48 family return the same sequence each time, which keeps
        // the pictures comparable.
        srand48(1);
        eng::Scene* scene = GameBattleLayer::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        run_ = dynamic_cast<GameBattleLayer*>(scene->getChildByTag(0));
        ASSERT_NE(run_, nullptr);
        frames(60);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    eng::RgbaImage drawFrame(const char* name) {
        // Runs a frame of its own, so every capture also moves the game on by one step; count it
        // in when timing an effect.
        eng::Director::getInstance()->mainLoop();
        eng::RgbaImage image = window_->renderer->readPixels();
        eng::savePng(image, std::string(BL_BINARY_DIR) + "/run_" + name + ".png");
        return image;
    }
    void place(const eng::Node* actor, int lane, float x) {
        run_->arrangeForTest(actor, {.lane = lane, .x = x, .shown = true});
    }

    GameBattleLayer* run_ = nullptr;
};

TEST_F(RunGL, TheFieldShowsItsLanesAndAPickupEffectAroundTheHero) {
    // Monsters and coins the run has already put out are hidden first, so that of these two kinds
    // the picture holds just the ones placed below.
    for (const eng::Node* m : RunView(*run_).foesState().monsters) run_->arrangeForTest(m, {.shown = false});
    for (const eng::Node* c : RunView(*run_).pickupsState().coins) run_->arrangeForTest(c, {.shown = false});
    place(RunView(*run_).foesState().monsters[0], 0, 620);
    place(RunView(*run_).foesState().monsters[4], 2, 760);
    place(RunView(*run_).foesState().hazards[0], 1, 880);
    place(RunView(*run_).foesState().blockers[0], 0, 900);
    // Four coins in lane 1 at x = 460, 520, 580 and 640.
    for (int i = 0; i < 4; ++i) place(RunView(*run_).pickupsState().coins[std::size_t(i)], 1, 460.f + 60.f * float(i));
    // Called once the actors stand in their new lanes and before the frame is drawn, because they
    // were moved by hand.
    run_->setMapElementZOrder();
    const eng::RgbaImage field = drawFrame("field");
    ASSERT_FALSE(field.pixels.empty());

    run_->stageItemLogic(StageItemInfo::getInstance()->getStageItemInfoById(15));   // the magnet
    run_->stageItemLogic(StageItemInfo::getInstance()->getStageItemInfoById(2));    // a heal
    // With the frame drawFrame adds, both effects must still be visible 11 frames after the
    // pickups.
    frames(10);
    const eng::RgbaImage effect = drawFrame("pickup");
    ASSERT_FALSE(effect.pixels.empty());
    EXPECT_TRUE(RunView(*run_).pickupsState().magnetEffect->isVisible());
    EXPECT_TRUE(RunView(*run_).pickupsState().healEffect->isVisible());
}

TEST_F(RunGL, TheFeversWhiteFlashCoversTheScreenAtItsPeak) {
    const double normal = meanBrightness(drawFrame("before_fever"));
    run_->setUpForTest({.coinMeter = 200});
    // These 34 frames and the one in drawFrame make 35, which is 0.7 s at 0.02 s a frame, so the
    // capture falls on the peak.
    frames(34);   // the flash fades in over 0.7 s
    const double peak = meanBrightness(drawFrame("fever_flash"));
    // 700 of 765 is about 92 % of full white. The next check also asks for a gain of 100, so a
    // field that was bright already cannot pass for a flash.
    EXPECT_GT(peak, 700) << "nearly white";
    EXPECT_GT(peak, normal + 100);
    frames(60);
    const double sprint = meanBrightness(drawFrame("fever_sprint"));
    // Measured 61 frames after the peak. The hero's action is checked as well, since a darker
    // frame alone would not show that the sprint has begun.
    EXPECT_LT(sprint, peak - 100) << "the flash has faded";
    EXPECT_EQ(RunView(*run_).heroState().heroAction, _HeroAction::SPRINT);
}

}   // namespace
