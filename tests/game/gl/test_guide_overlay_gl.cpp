// The tutorial overlay drawn for real over the start menu: the hole shows the
// menu unchanged, everything else is darkened. The frame is also written to
// guide_overlay.png in the build directory for a look.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/screen/PlayerGuide.h"
#include "src/startup/GameMenu.h"
#include "tests/game/gl/GameGLWindow.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int W = 960, H = 540;

eng::Rgba pixelAt(const eng::RgbaImage& image, int x, int y) {
    const int px = x * image.width / W, py = image.height - 1 - y * image.height / H;
    const uint8_t* p = &image.pixels[(std::size_t(py) * image.width + px) * 4];
    return eng::Rgba{p[0], p[1], p[2], p[3]};
}

int brightness(const eng::Rgba& c) {
    return c.r + c.g + c.b;
}

class GuideOverlayGL : public ::testing::Test {
protected:
    void SetUp() override {
        static GameGLWindow* shared = new GameGLWindow("guide overlay");   // one GL context for the process
        window_ = shared;
        ASSERT_NE(window_->renderer, nullptr) << "no GL window";
        eng::Director::getInstance()->resetForTesting();
        eng::Director::getInstance()->setRenderer(window_->renderer.get());
        eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});
        eng::FileUtils::getInstance().setWritablePath(saves_.str() + "/");
        eng::SettingsStore::resetForTesting();
        eng::TextRasterizer::setInstance(std::make_unique<eng::SdlTextRasterizer>());
    }
    void TearDown() override {
        eng::Director::getInstance()->resetForTesting();
        eng::SettingsStore::resetForTesting();
    }

    eng::RgbaImage drawFrame() {
        eng::Director::getInstance()->mainLoop();
        return window_->renderer->readPixels();
    }
    testsupport::TempDir saves_{"bl_guide_overlay"};
    GameGLWindow* window_ = nullptr;
};

TEST_F(GuideOverlayGL, TheHoleShowsTheMenuAndTheRestIsDarkened) {
    // A step around the start button (its centre is at 540, 330).
    auto* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    const int step = int(guide->getPlayerGuideInfo().size());
    auto* row = new _PlayerGuideInfo();
    row->x = 460;
    row->y = 290;
    row->width = 160;
    row->height = 80;
    row->text = "点击开始游戏";
    guide->addPlayerGuideInfo(row);

    eng::Director::getInstance()->runWithScene(GameMenu::createScene());
    for (int i = 0; i < 30; ++i) eng::Director::getInstance()->mainLoop();   // opening animations done
    eng::RgbaImage plain = drawFrame();

    auto* menu = eng::Director::getInstance()->getRunningScene()->getChildByTag(0);
    auto* overlay = PlayerGuide::create();
    overlay->setTag(500);
    overlay->showLayer(step);
    menu->addChild(overlay, 100);
    eng::RgbaImage covered = drawFrame();
    ASSERT_FALSE(covered.pixels.empty());
    eng::savePng(covered, std::string(BL_BINARY_DIR) + "/guide_overlay.png");

    // Inside the hole, away from the ring: as without the overlay.
    for (auto [x, y] : {std::pair{500, 330}, std::pair{580, 320}}) {
        EXPECT_NEAR(brightness(pixelAt(covered, x, y)), brightness(pixelAt(plain, x, y)), 12) << x << "," << y;
    }
    // Outside: the cover lets (255 - 150) / 255 of the menu through.
    for (auto [x, y] : {std::pair{900, 300}, std::pair{80, 500}, std::pair{300, 30}}) {
        int before = brightness(pixelAt(plain, x, y)), after = brightness(pixelAt(covered, x, y));
        EXPECT_NEAR(after, before * 105 / 255, 12) << x << "," << y;
    }
}

}   // namespace
