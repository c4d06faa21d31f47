/*
 * Opens one window and GL renderer on first use and draws test geometry through them, so tests can
 * compare the pixels read back. Raw commands go through drawFrame(), which puts them between the
 * start and end of a frame; SceneTest instead lets the Director draw a running scene and captures
 * the result. If the window did not open, the drawing helpers return an empty image and SceneTest
 * stops in its set-up.
 */
#include "tests/support/GLTestWindow.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Texture.h"

namespace gltest {

namespace {

struct Window {
    eng::DesktopGLView* view = nullptr;
    eng::GLRenderer* renderer = nullptr;

    Window() {
        eng::FileUtils::getInstance().setSearchPaths({BL_TEST_DATA_DIR "/gl/"});
        view = eng::DesktopGLView::create("gl tests", WIDTH, HEIGHT);
        // Leaves renderer null as well, which is what the callers test.
        if (!view) return;
        // A reference of our own, because SceneTest lends the view to the Director and resets the
        // Director after each test.
        view->retain();
        view->setDesignSize(WIDTH, HEIGHT, eng::ScreenFit::EXACT_FIT);
        int w = 0, h = 0;
        view->getDrawableSize(w, h);
        renderer = new eng::GLRenderer(view->isGLES());
        // The viewport is in drawable pixels, which can outnumber the design units on a dense
        // display; pixel() allows for that.
        renderer->setViewport(w, h, eng::Size(WIDTH, HEIGHT));
    }
};

Window& window() {
    // Built once even when opening fails, so a failed window is not tried again.
    static Window* shared = new Window();   // lives as long as the process, like the GL context
    return *shared;
}

}   // namespace

eng::GLRenderer* renderer() {
    return window().renderer;
}
eng::DesktopGLView* view() {
    return window().view;
}

eng::RgbaImage drawFrame(const std::function<void(eng::Renderer&)>& draw) {
    eng::GLRenderer* r = renderer();
    if (!r) return {};
    r->beginFrame();
    draw(*r);
    r->endFrame();
    return r->readPixels();
}

eng::RgbaImage drawFrameInFull(const std::function<void(eng::Renderer&)>& draw) {
    eng::GLRenderer* r = renderer();
    if (!r) return {};
    r->setDrawsEverything(true);
    eng::RgbaImage all = drawFrame(draw);
    // The renderer is shared, so the setting has to go back before another test draws.
    r->setDrawsEverything(false);
    return all;
}

void quad(eng::Renderer& r, const eng::Rect& rect, const eng::Rgba& c, const eng::Texture* tex,
          eng::ProgramState* program, const eng::BlendMode& blend) {
    // Bottom left, bottom right, top left, top right. y grows upwards but v downwards, so the
    // bottom corners have v = 1.
    const eng::Vertex v[4] = {{{rect.getMinX(), rect.getMinY()}, c, {0, 1}},
                              {{rect.getMaxX(), rect.getMinY()}, c, {1, 1}},
                              {{rect.getMinX(), rect.getMaxY()}, c, {0, 0}},
                              {{rect.getMaxX(), rect.getMaxY()}, c, {1, 0}}};
    r.drawQuad(tex, program, blend, v);
}

void disc(eng::Renderer& r, const eng::Vec2& centre, float radius, const eng::Rgba& c) {
    constexpr int SEGMENTS = 64;
    std::vector<eng::Vertex> vertices{{centre, c, {0, 0}}};
    std::vector<uint16_t> indices;
    // The centre is vertex 0, so rim point i is vertex i + 1 and step i adds the triangle (0, i, i
    // + 1). The loop runs to 64 inclusive: the last point repeats the first angle and closes the
    // circle with (0, 64, 65).
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float a = float(i) * 6.2831853f / SEGMENTS;
        vertices.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c, {0, 0}});
        if (i > 0) indices.insert(indices.end(), {0, uint16_t(i), uint16_t(i + 1)});
    }
    eng::MeshDraw cmd;
    cmd.vertices = vertices.data();
    cmd.vertexCount = vertices.size();
    cmd.indices = indices.data();
    cmd.indexCount = indices.size();
    r.drawTriangles(cmd);
}

eng::Rgba pixel(const eng::RgbaImage& image, float x, float y) {
    const int px = int(std::floor(x * image.width / WIDTH));
    // Image rows run from the top, so y is flipped: in a 540-row image y = 0 is row 539. x and y
    // must stay below WIDTH and HEIGHT, as y = 540 would give row -1.
    const int py = image.height - 1 - int(std::floor(y * image.height / HEIGHT));
    const uint8_t* p = image.at(px, py);
    return {p[0], p[1], p[2], p[3]};
}

eng::Texture* texture(int width, int height, const std::vector<eng::Rgba>& colors) {
    std::vector<uint8_t> rgba;
    for (const eng::Rgba& c : colors) {
        // Premultiplies with rounding: 100 at alpha 128 gives (12800 + 127) / 255 = 50.
        const auto pm = [&](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
        rgba.insert(rgba.end(), {pm(c.r), pm(c.g), pm(c.b), c.a});
    }
    return eng::Texture::createWithPixels(std::move(rgba), width, height);
}

void SceneTest::SetUp() {
    ASSERT_NE(renderer(), nullptr) << "no GL window";
    // The reset comes first, so that it does not undo the view, renderer and scene set after it.
    director->resetForTesting();
    director->setGLView(view());
    director->setRenderer(renderer());
    scene = eng::Scene::create();
    director->runWithScene(scene);
}

void SceneTest::TearDown() {
    director->resetForTesting();
}

eng::RgbaImage SceneTest::frame() {
    // Asked for before the loop runs, since that is where the frame is drawn.
    renderer()->captureNextFrame();
    director->mainLoop();
    eng::RgbaImage image;
    EXPECT_TRUE(renderer()->takeCapture(image));
    return image;
}

}   // namespace gltest

::testing::AssertionResult colorNear(const eng::Rgba& a, const eng::Rgba& e, int tolerance) {
    const auto off = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) > tolerance; };
    // A difference equal to the tolerance still passes. Alpha is not compared.
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") expected (" << int(e.r) << ","
               << int(e.g) << "," << int(e.b) << ") +-" << tolerance;
    }
    return ::testing::AssertionSuccess();
}
