// The same shaders on a GLES 2 context: a fresh process (the death-test
// machinery re-runs this test alone) asks for GLES 2 only and draws with the
// sprite program and the grey-scale effect.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/render/Program.h"
#include "tests/support/GLTestWindow.h"

namespace {

int drawWith(eng::DesktopGLView* view) {
    if (!view || !view->isGLES()) return 10;
    eng::GLRenderer renderer(true);
    renderer.setViewport(960, 540, eng::Size(960, 540));
    auto* grey = eng::ProgramState::create(eng::Program::createWithFragmentFile("Shaders/example_greyScale.fsh"));
    eng::Texture* colourful = gltest::texture(1, 1, {eng::Rgba{230, 120, 20, 255}});
    renderer.beginFrame();
    gltest::quad(renderer, eng::Rect(0, 0, 100, 100), eng::Rgba{255, 0, 0, 255});
    gltest::quad(renderer, eng::Rect(200, 0, 100, 100), eng::Rgba{255, 255, 255, 255}, colourful, grey);
    renderer.endFrame();
    eng::RgbaImage image = renderer.readPixels();
    const eng::Rgba red = gltest::pixel(image, 50, 50), g = gltest::pixel(image, 250, 50);
    if (!colorNear(red, eng::Rgba{255, 0, 0, 255}, 2)) return 11;
    if (g.r < 30 || std::abs(g.r - g.g) > 1 || std::abs(g.g - g.b) > 1) return 12;
    return 0;
}

int drawOnGles() {
    setenv("BL_GL_CONTEXT", "gles2", 1);
    eng::FileUtils::getInstance().setSearchPaths({BL_TEST_DATA_DIR "/gl/"});
    const int result = drawWith(eng::DesktopGLView::create("gles", 960, 540));
    eng::FrameReleasePool::current().drain();   // the view, its context and the test's objects
    return result;
}

TEST(GlesContextTest, SpriteAndGreyShadersDrawOnGles2) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit: Mesa's GLES context leaves allocations behind with unreadable stacks;
    // the leak checks of our own code run in the other tests.
    EXPECT_EXIT(std::_Exit(drawOnGles()), ::testing::ExitedWithCode(0), "")
        << "10: no GLES 2 context, 11: sprite program, 12: grey-scale shader";
}

}   // namespace
