// The render scale: below 1 the scene is drawn into a picture of fewer pixels
// and stretched over the window in one pass; never at fewer pixels than the
// design size; at 1 the frame is drawn straight into the window as before.
// The shared window is 960 x 540, so these cases use a 480 x 270 design on it.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "tests/support/GLTestWindow.h"

using eng::Rect;
using eng::Rgba;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba WHITE{255, 255, 255, 255};
const Rgba HALF_BLACK{0, 0, 0, 128};
const eng::Size SMALL_DESIGN(480, 270);

class GLRenderScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gltest::renderer(), nullptr) << "no GL window";
        renderer().setViewport(gltest::WIDTH, gltest::HEIGHT, SMALL_DESIGN);
    }
    void TearDown() override {
        renderer().setRenderScale(1);
        renderer().setViewport(gltest::WIDTH, gltest::HEIGHT, eng::Size(gltest::WIDTH, gltest::HEIGHT));
        eng::FrameReleasePool::current().drain();
    }
    static eng::GLRenderer& renderer() { return *gltest::renderer(); }
    // The red of the window pixel (x, y from the top).
    static int redAt(const eng::RgbaImage& image, int x, int y) { return image.at(x, y)[0]; }
};

TEST_F(GLRenderScaleTest, ScaleStaysBetweenTheDesignSizeAndOne) {
    struct Case {
        eng::Size design;
        float asked, drawn;
    };
    const Case cases[] = {
        {SMALL_DESIGN, 0.5f, 0.5f},
        {SMALL_DESIGN, 0.75f, 0.75f},
        {SMALL_DESIGN, 0.3f, 0.5f},
        {SMALL_DESIGN, 1.5f, 1.0f},
        {eng::Size(960, 540), 0.5f, 1.0f},   // a window of the design's own size is
                                             // never drawn smaller
        {eng::Size(640, 540), 0.5f, 1.0f},   // nor one that is the design's height
        {eng::Size(720, 405), 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        renderer().setViewport(gltest::WIDTH, gltest::HEIGHT, c.design);
        renderer().setRenderScale(c.asked);
        EXPECT_FLOAT_EQ(renderer().getRenderScale(), c.drawn) << c.design.width << " " << c.asked;
        const eng::RgbaImage frame = gltest::drawFrame([](eng::Renderer&) {});
        EXPECT_EQ(frame.width, gltest::WIDTH);
        EXPECT_EQ(frame.height, gltest::HEIGHT);
    }
}

// A hard edge at window pixel 200 and a white square in the top left corner.
// Drawn at 0.5 (480 scene pixels across) or 0.75 (720), each window pixel shows
// the scene pixel under its centre: edges on a scene pixel's border stay hard,
// a one-point line covers the window pixels whose centres fall on its scene
// pixels, and the picture is the right way up. Stretched by the CPU (on a
// software rasteriser) or drawn as a quad, the pixels are the same.
TEST_F(GLRenderScaleTest, EachWindowPixelShowsTheScenePixelUnderItsCentre) {
    auto scene = [](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 100, 270), RED);
        gltest::quad(r, Rect(0, 200, 50, 70), WHITE);
        gltest::quad(r, Rect(101, 0, 1, 270), WHITE);
    };
    struct Case {
        float scale;
        int lineFrom, lineTo;   // the window columns the line covers
    };
    const Case cases[] = {{1.0f, 202, 203}, {0.5f, 202, 203}, {0.75f, 201, 203}};
    for (const Case& c : cases) {
        renderer().setRenderScale(c.scale);
        const eng::RgbaImage frame = gltest::drawFrame(scene);
        EXPECT_EQ(redAt(frame, 199, 300), 255) << c.scale;
        EXPECT_EQ(redAt(frame, 200, 300), 0) << c.scale;
        EXPECT_EQ(frame.at(99, 0)[2], 255) << c.scale << ": the square at the top";
        EXPECT_EQ(frame.at(99, 539)[2], 0) << c.scale;
        EXPECT_EQ(frame.at(100, 0)[2], 0) << c.scale;
        for (int x = c.lineFrom - 1; x <= c.lineTo + 1; ++x) {
            const bool onLine = x >= c.lineFrom && x <= c.lineTo;
            EXPECT_EQ(frame.at(x, 300)[2], onLine ? 255 : 0) << c.scale << " column " << x;
        }
        if (renderer().stretchesOnCpu()) {
            renderer().setCpuStretchAllowed(false);
            EXPECT_TRUE(gltest::drawFrame(scene).pixels == frame.pixels) << c.scale << ": drawn as a quad";
            renderer().setCpuStretchAllowed(true);
        }
    }
}

// Clipping needs the off-screen picture's stencil; the still picture must draw
// back into the off-screen picture, not the window; and back at 1 nothing of
// the scaled frames is left in the state.
TEST_F(GLRenderScaleTest, ClipsAndStillPicturesDrawAtHalfScaleAndScaleOneIsUntouched) {
    eng::Texture* sky = gltest::texture(2, 2, {Rgba{0, 0, 128, 128}, RED, WHITE, Rgba{0, 100, 0, 200}});
    auto scene = [&](eng::Renderer& r) {
        for (int i = 0; i < 3; ++i) gltest::quad(r, Rect(0, 0, 480, 270), WHITE, sky);
        r.beginStencil(false, 1.0f);
        gltest::disc(r, eng::Vec2(240, 135), 50, WHITE);
        r.beginClippedContent();
        gltest::quad(r, Rect(0, 0, 480, 270), HALF_BLACK);
        r.endClip();
    };
    const eng::RgbaImage atOne = gltest::drawFrameInFull(scene);
    const std::size_t callsAtOne = renderer().getDrawCallCount();

    renderer().setRenderScale(0.5f);
    const eng::RgbaImage all = gltest::drawFrameInFull(scene);
    EXPECT_EQ(renderer().getDrawCallCount(), callsAtOne + 1) << "the stretch is one call more";
    // The veil darkens inside the disc only.
    const uint8_t* inside = all.at(480, 270);
    const uint8_t* outside = all.at(480 + 140, 270);
    const uint8_t* insideAtOne = atOne.at(480, 270);
    const uint8_t* outsideAtOne = atOne.at(480 + 140, 270);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(inside[ch], insideAtOne[ch], 2) << ch;
        EXPECT_NEAR(outside[ch], outsideAtOne[ch], 2) << ch;
    }
    // Stretched by the CPU (where it is) and drawn as a quad.
    for (const bool onCpu : {true, false}) {
        renderer().setCpuStretchAllowed(onCpu);
        EXPECT_TRUE(gltest::drawFrameInFull(scene).pixels == all.pixels) << onCpu;
        const eng::RgbaImage made = gltest::drawFrame(scene);   // the layers unchanged: the still picture is made
        const eng::RgbaImage kept = gltest::drawFrame(scene);
        EXPECT_TRUE(made.pixels == all.pixels) << onCpu << ": the frame that makes the still picture";
        EXPECT_TRUE(kept.pixels == all.pixels) << onCpu << ": the frame that draws it";
    }
    renderer().setCpuStretchAllowed(true);

    renderer().setRenderScale(1);
    EXPECT_TRUE(gltest::drawFrame(scene).pixels == atOne.pixels);
    EXPECT_TRUE(gltest::drawFrame(scene).pixels == atOne.pixels);   // the still picture made again at 1
    EXPECT_TRUE(gltest::drawFrame(scene).pixels == atOne.pixels);
}

}   // namespace
