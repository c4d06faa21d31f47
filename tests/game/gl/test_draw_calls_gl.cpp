// What the screens cost to draw, pinned in counts: after the loading scene's
// work the city hub takes a known number of GL draw calls (the shared sheets
// and the batching hold it there; a picture that falls out of its sheet adds
// one), and its first frame decodes no picture file (decoding was done ahead).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CLoadingScene.h"
#include "app/CSingleton.h"
#include "app/GameClock.h"
#include "data/CPlayerGuideInfo.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture2D.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/sdl/GLRenderer.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/store/UserDefault.h"
#include "hub/CMainScene.h"
#include "progress/CPlayerInfo.h"
#include "support/TempDir.h"

namespace {

constexpr int W = 960, H = 540;

struct Window {
    eng::DesktopGLView* view = nullptr;
    std::unique_ptr<eng::GLRenderer> renderer;
    Window() {
        view = eng::DesktopGLView::create("draw calls", W, H);
        if (!view) return;
        view->retain();
        view->setDesignResolutionSize(W, H, eng::ResolutionPolicy::EXACT_FIT);
        renderer = std::make_unique<eng::GLRenderer>(view->isGLES());
        renderer->setViewport(W, H, eng::Size(W, H));
    }
};

struct HubCase {
    const char* name;
    int guideStep;   // 0: the tutorial's first step, with its overlay; 101: tutorial done
    std::size_t drawCalls;
};

void PrintTo(const HubCase& c, std::ostream* out) { *out << c.name; }

class DrawCallsGL : public ::testing::TestWithParam<HubCase> {
protected:
    void SetUp() override {
        static Window* shared = new Window();
        window_ = shared;
        ASSERT_NE(window_->renderer, nullptr) << "no GL window";
        eng::Director* director = eng::Director::getInstance();
        director->resetForTesting();
        director->setOpenGLView(window_->view);
        director->setRenderer(window_->renderer.get());
        eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});
        eng::FileUtils::getInstance().setWritablePath(dir_.str() + "/");
        eng::UserDefault::resetForTesting();
        eng::TextRasterizer::setInstance(std::make_unique<eng::SdlTextRasterizer>());
        GameClock::startAt(*GameClock::parse("2026-12-06T10:30:00"));
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            CLoadingScene::create()->Loading();
        }
    }
    void TearDown() override {
        eng::Director::getInstance()->resetForTesting();
        eng::UserDefault::resetForTesting();
        GameClock::useSystemTime();
    }

    testsupport::TempDir dir_{"bl_draw_calls"};
    Window* window_ = nullptr;
};

TEST_P(DrawCallsGL, HubDrawsInAFixedNumberOfCallsAndItsFirstFrameDecodesNothing) {
    const HubCase& c = GetParam();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey("MRday", 6);   // today's login reward claimed: no panel
    store->setIntegerForKey("MRmonth", 11);
    store->setIntegerForKey("MRlogNumber", 1);
    store->setIntegerForKey("playerGuideNum", c.guideStep);
    CSingleton<CPlayerGuideInfo>::getInstance()->load();
    CSingleton<CPlayerInfo>::getInstance()->load();

    // As the loading scene's last tick: the hub made, its pictures decoded, then shown.
    eng::Scene* hub = CMainScene::createScene();
    eng::TextureCache::getInstance().prepareAll();
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(hub);
    const std::size_t lateBefore = window_->renderer->getTextures().getLateDecodeCount();
    director->mainLoop();
    EXPECT_EQ(window_->renderer->getTextures().getLateDecodeCount(), lateBefore);
    for (int i = 0; i < 50; ++i) director->mainLoop();   // a second on, animations and all
    EXPECT_EQ(window_->renderer->getDrawCallCount(), c.drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Hub, DrawCallsGL,
                         ::testing::Values(HubCase{"TutorialDone", 101, 8}, HubCase{"TutorialOverlay", 0, 13}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
