// The stage map and battle preparation drawn by the real renderer: a locked
// boss stage really comes out grey and the same stage passed in its colours,
// the current stage gold; preparation's blessing button green. The frames are
// written to stage_map.png and battle_ready.png in the build directory for a look.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/data/CGameData.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/hub/BattleReadyLayer.h"
#include "src/hub/CSelectStageLayer.h"
#include "tests/game/gl/GameGLWindow.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int W = 960, H = 540;

// Mean colourfulness (largest minus smallest channel) of the square of side 2r around (x, y).
int colourfulness(const eng::RgbaImage& image, int x, int y, int r) {
    long sum = 0, n = 0;
    for (int dy = -r; dy < r; ++dy) {
        for (int dx = -r; dx < r; ++dx) {
            const int px = (x + dx) * image.width / W, py = image.height - 1 - (y + dy) * image.height / H;
            const uint8_t* p = &image.pixels[(std::size_t(py) * image.width + px) * 4];
            sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ++n;
        }
    }
    return int(sum / n);
}

class StageScreensGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});
        CGameData& data = *CSingleton<CGameData>::getInstance();
        data.loadItemInfo();
        data.loadSkillInfo();
        data.loadHeroInfo();
        data.loadStageInfo();
        data.loadHeroSkeleton();
        data.loadTexture();
        data.loadMusicInfo();
    }
    void SetUp() override {
        static GameGLWindow* shared = new GameGLWindow("stage screens");   // one GL context for the process
        window_ = shared;
        ASSERT_NE(window_->renderer, nullptr) << "no GL window";
        eng::Director::getInstance()->resetForTesting();
        eng::Director::getInstance()->setRenderer(window_->renderer.get());
        eng::FileUtils::getInstance().setWritablePath(saves_.str() + "/");
        eng::SettingsStore::resetForTesting();
        eng::TextRasterizer::setInstance(std::make_unique<eng::SdlTextRasterizer>());
        CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(101);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        eng::Director::getInstance()->resetForTesting();
        eng::SettingsStore::resetForTesting();
    }

    eng::RgbaImage drawMap(int frontier) {
        CSingleton<CStageInfo>::getInstance()->setCurrnetStage(frontier);
        eng::Node* map = CSelectStageLayer::create();
        scene_->addChild(map, 0, 1);
        eng::RgbaImage frame = drawFrames(5);
        map->removeFromParentAndCleanup(true);
        return frame;
    }
    eng::RgbaImage drawFrames(int n) {
        for (int i = 1; i < n; ++i) eng::Director::getInstance()->mainLoop();
        eng::Director::getInstance()->mainLoop();
        return window_->renderer->readPixels();
    }

    GameGLWindow* window_ = nullptr;
    eng::Scene* scene_ = nullptr;
    testsupport::TempDir saves_{"bl_stage_screens"};
};

TEST_F(StageScreensGL, ALockedBossStageIsGreyAndThePassedOneInColour) {
    const eng::RgbaImage locked = drawMap(0);
    ASSERT_FALSE(locked.pixels.empty());
    eng::savePng(locked, std::string(BL_BINARY_DIR) + "/stage_map.png");
    const eng::RgbaImage passed = drawMap(3);
    ASSERT_FALSE(passed.pixels.empty());

    // Stage 2, the first boss, at (406, 422) on page 0.
    const int grey = colourfulness(locked, 406, 422, 18), coloured = colourfulness(passed, 406, 422, 18);
    EXPECT_LT(grey, 12);
    EXPECT_GT(coloured, grey + 40);
    // The current stage 0 at (110, 422) is gold.
    EXPECT_GT(colourfulness(locked, 110, 422, 20), 60);
}

TEST_F(StageScreensGL, PreparationIsDrawn) {
    auto* ready = BattleReadyLayer::create();
    ASSERT_NE(ready, nullptr);
    ready->showLayer(true);
    scene_->addChild(ready, 5, 5);
    const eng::RgbaImage frame = drawFrames(15);
    ASSERT_FALSE(frame.pixels.empty());
    eng::savePng(frame, std::string(BL_BINARY_DIR) + "/battle_ready.png");
    // The blessing row's green button, and the dark side panel's backing.
    EXPECT_GT(colourfulness(frame, 452, 436, 4), 60);
    EXPECT_LT(colourfulness(frame, 900, 440, 6), 40);
}

}   // namespace
