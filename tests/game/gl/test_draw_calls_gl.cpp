// What the screens cost to draw, pinned in counts: after the loading scene's
// work the city hub and a run take a known number of GL draw calls (the
// shared sheets and the batching hold them there; a picture or an actor that
// falls out of its sheet adds one: register its art in tools/genassets/sheets.py),
// and their first frames decode no picture file (decoding was done ahead).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/app/GameClock.h"
#include "src/battle/GameBattleLayer.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/hub/CMainScene.h"
#include "src/progress/CPlayerInfo.h"
#include "src/startup/CLoadingScene.h"
#include "tests/game/gl/LoadedGameGL.h"
#include "tests/support/TempDir.h"

namespace {

struct HubCase {
    const char* name;
    int guideStep;   // 0: the tutorial's first step, with its overlay; 101: tutorial done
    std::size_t drawCalls;
};

void PrintTo(const HubCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawCallsGL : public LoadedGameGL<> {
protected:
    // As the loading scene's last tick: the scene made, its pictures decoded,
    // then shown; true when its first frame decoded nothing.
    bool showWithoutLateDecodes(eng::Scene* scene) {
        eng::TextureCache::getInstance().prepareAll();
        eng::Director* director = eng::Director::getInstance();
        director->runWithScene(scene);
        const std::size_t lateBefore = window_->renderer->getTextures().getLateDecodeCount();
        director->mainLoop();
        return window_->renderer->getTextures().getLateDecodeCount() == lateBefore;
    }
    // The most draw calls of one frame over the next frames.
    std::size_t mostDrawCalls(int frames) {
        std::size_t most = 0;
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->mainLoop();
            most = std::max(most, window_->renderer->getDrawCallCount());
        }
        return most;
    }
};

class HubDrawCallsGL : public DrawCallsGL, public ::testing::WithParamInterface<HubCase> {};

TEST_P(HubDrawCallsGL, HubDrawsInAFixedNumberOfCallsAndItsFirstFrameDecodesNothing) {
    const HubCase& c = GetParam();
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setInt("MRday", 6);   // today's login reward claimed: no panel
    store->setInt("MRmonth", 11);
    store->setInt("MRlogNumber", 1);
    store->setInt("playerGuideNum", c.guideStep);
    CSingleton<CPlayerGuideInfo>::getInstance()->load();
    CSingleton<CPlayerInfo>::getInstance()->load();

    EXPECT_TRUE(showWithoutLateDecodes(CMainScene::createScene()));
    EXPECT_EQ(mostDrawCalls(50), c.drawCalls);   // a second of it, animations and all
}

// The city is drawn from its still picture, drawn into again where its three breathing buildings
// change (each place with the layers under it); the overlay, a clip, is drawn over it in full.
INSTANTIATE_TEST_SUITE_P(Hub, HubDrawCallsGL,
                         ::testing::Values(HubCase{"TutorialDone", 101, 8}, HubCase{"TutorialOverlay", 0, 19}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrawCallsGL, RunDrawsInAFixedNumberOfCallsAndItsFirstFrameDecodesNothing) {
    srand48(7);
    CSingleton<CPlayerInfo>::getInstance()->load();
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
    CSingleton<CStageInfo>::getInstance()->setClickStage(0);
    EXPECT_TRUE(showWithoutLateDecodes(GameBattleLayer::createScene()));
    // Ten seconds of the first stage: backdrop, actors, pickups and effects, the head-up display.
    EXPECT_EQ(mostDrawCalls(500), 5u);   // the field moves all over: drawn in full, in 4 or 5
}

}   // namespace
