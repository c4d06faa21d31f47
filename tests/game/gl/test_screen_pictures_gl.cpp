// Every screen drawn for real, as after the loading scene: what the renderer
// leaves out as hidden must not change a pixel, so each screen's frame is
// drawn again with every command and compared; and each screen's draw calls
// are pinned (a picture that falls out of its sheet adds one).
// The frames are written to screens/NAME.png in the build directory, to
// compare with tools/imagediff.py across changes.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Texture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "src/app/GameClock.h"
#include "src/startup/CLoadingScene.h"
#include "tests/game/gl/LoadedGameGL.h"
#include "tests/game/support/GameScreens.h"
#include "tests/support/TempDir.h"

namespace {

using gamescreens::ScreenCase;

class ScreenPicturesGL : public LoadedGameGL<::testing::TestWithParam<ScreenCase>> {};

TEST_P(ScreenPicturesGL, DrawsTheSamePictureWithoutItsSavingsAndInFewCalls) {
    const ScreenCase& c = GetParam();
    eng::Director* director = eng::Director::getInstance();
    eng::GLRenderer& renderer = *window_->renderer;
    eng::Scene* scene = gamescreens::makeScreen(c.screen);
    eng::TextureCache::getInstance().prepareAll();   // as the loading scene does before switching
    director->runWithScene(scene);
    std::vector<std::size_t> calls;
    for (int i = 0; i < c.framesBefore; ++i) {
        director->mainLoop();
        calls.push_back(renderer.getDrawCallCount());
    }
    std::nth_element(calls.begin(), calls.begin() + std::ptrdiff_t(calls.size() / 2), calls.end());
    const eng::RgbaImage shown = renderer.readPixels();
    ASSERT_FALSE(shown.pixels.empty());
    std::filesystem::create_directories(std::string(BL_BINARY_DIR) + "/screens");
    eng::savePng(shown, std::string(BL_BINARY_DIR) + "/screens/" + c.name + ".png");
    EXPECT_EQ(calls[calls.size() / 2], c.drawCalls);

    // The same frame again, every command drawn.
    renderer.setDrawsEverything(true);
    renderer.beginFrame();
    director->getRunningScene()->visit(renderer, eng::AffineTransform::identity(), true);
    renderer.endFrame();
    const eng::RgbaImage everything = renderer.readPixels();
    renderer.setDrawsEverything(false);
    EXPECT_GT(renderer.getDrawCallCount(), 0u);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); i += 4) {
        differing += !std::equal(&shown.pixels[i], &shown.pixels[i] + 4, &everything.pixels[i]);
    }
    EXPECT_EQ(differing, 0u) << "pixels that differ when nothing is left out";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPicturesGL, ::testing::ValuesIn(gamescreens::ALL),
                         [](const auto& test) { return std::string(test.param.name); });

}   // namespace
