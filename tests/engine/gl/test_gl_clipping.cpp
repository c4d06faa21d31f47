// Stencil clipping (plain, inverted, nested, alpha threshold) and scissor boxes,
// driven with raw renderer commands the way clipping nodes and scroll views emit them.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/support/GLTestWindow.h"

using eng::Rect;
using eng::Rgba;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba BLACK{0, 0, 0, 255};
const Rgba HALF_BLACK{0, 0, 0, 128};   // premultiplied: darkens to half
// Premultiplied blending keeps 1 - 128/255 of the red below: 255 - 128 = 127.
const Rgba DARK_RED{127, 0, 0, 255};
const Rect SCREEN(0, 0, 960, 540);

// A failed ASSERT in SetUp skips the test body, so no test draws without a renderer. TearDown lets
// go of what the test left in the frame pool.
class GLClippingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(gltest::renderer(), nullptr) << "no GL window"; }
    void TearDown() override { eng::FrameReleasePool::current().drain(); }
};

// Red background, then a half-black veil clipped by a disc of radius 100 at (480, 270).
eng::RgbaImage veilThroughDisc(bool inverted) {
    return gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, SCREEN, RED);
        // Clipping takes three calls in this order: what is drawn after beginStencil only shapes
        // the mask, what follows beginClippedContent is drawn through it, and endClip restores the
        // state before.
        r.beginStencil(inverted, 1.0f);
        gltest::disc(r, eng::Vec2(480, 270), 100, Rgba{255, 255, 255, 255});
        r.beginClippedContent();
        gltest::quad(r, SCREEN, HALF_BLACK);
        r.endClip();
    });
}

TEST_F(GLClippingTest, InvertedDiscStencilLeavesTheHoleUncoveredAndDarkensTheRest) {
    auto image = veilThroughDisc(true);
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 270), RED, 2)) << "centre of the hole";
    // The samples at 90 and 110 keep 10 points away from the rim at 100, so its exact
    // rasterisation does not matter.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480 + 90, 270), RED, 2)) << "inside the rim";
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480 + 110, 270), DARK_RED, 3)) << "just outside";
    EXPECT_TRUE(colorNear(gltest::pixel(image, 10, 10), DARK_RED, 3)) << "far corner";
}

TEST_F(GLClippingTest, PlainDiscStencilShowsTheContentOnlyInside) {
    auto image = veilThroughDisc(false);
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 270), DARK_RED, 3));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480 + 110, 270), RED, 2));
    // Outside the disc the veil is cut off, so the background keeps its full red.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 10, 10), RED, 2));
}

TEST_F(GLClippingTest, StencilShapeItselfIsNeverVisibleAndDrawingAfterTheClipIsUnclipped) {
    auto image = gltest::drawFrame([](eng::Renderer& r) {
        r.beginStencil(false, 1.0f);
        gltest::disc(r, eng::Vec2(480, 270), 100, Rgba{255, 255, 255, 255});
        r.beginClippedContent();
        r.endClip();
        gltest::quad(r, Rect(0, 0, 100, 100), RED);
    });
    // The disc was drawn only into the stencil and no content followed, so its centre keeps the
    // black of the empty frame.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 270), BLACK, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 50), RED, 2));
    EXPECT_EQ(gltest::renderer()->getClipDepth(), 0);
}

TEST_F(GLClippingTest, NestedClipsShowTheIntersection) {
    auto image = gltest::drawFrame([](eng::Renderer& r) {
        // The outer clip spans x 0 to 600 and the inner one 300 to 960, so red may show only from
        // 300 to 600. The samples at 150 and 800 each lie in just one of the two.
        r.beginStencil(false, 1.0f);
        gltest::quad(r, Rect(0, 0, 600, 540), Rgba{255, 255, 255, 255});
        r.beginClippedContent();
        r.beginStencil(false, 1.0f);
        gltest::quad(r, Rect(300, 0, 660, 540), Rgba{255, 255, 255, 255});
        r.beginClippedContent();
        gltest::quad(r, SCREEN, RED);
        r.endClip();
        // Back in the outer clip only.
        gltest::quad(r, Rect(0, 0, 960, 100), Rgba{0, 0, 255, 255});
        r.endClip();
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 450, 300), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 150, 300), BLACK, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 800, 300), BLACK, 1));
    // Ending the inner clip must bring back the outer one, neither more nor less: the blue strip
    // reaches x 150, which the inner clip shut out, but not 800.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 150, 50), Rgba{0, 0, 255, 255}, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 800, 50), BLACK, 1));
}

TEST_F(GLClippingTest, InvertedClipInsideAPlainOneStaysInsideTheOuter) {
    auto image = gltest::drawFrame([](eng::Renderer& r) {
        r.beginStencil(false, 1.0f);
        gltest::quad(r, Rect(0, 0, 480, 540), Rgba{255, 255, 255, 255});
        r.beginClippedContent();
        // The inner hole covers x 0 to 240 of an outer clip that ends at 480, which leaves 240 to
        // 480. x 700 is outside the hole too, but inversion must not reach past the outer clip.
        r.beginStencil(true, 1.0f);
        gltest::quad(r, Rect(0, 0, 240, 540), Rgba{255, 255, 255, 255});
        r.beginClippedContent();
        gltest::quad(r, SCREEN, RED);
        r.endClip();
        r.endClip();
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 100, 270), BLACK, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 360, 270), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 700, 270), BLACK, 1));
}

TEST_F(GLClippingTest, AlphaThresholdDropsTransparentStencilPixels) {
    // Left half of the stencil picture transparent, right half opaque.
    eng::Texture* stencil = gltest::texture(2, 1, {Rgba{255, 255, 255, 0}, Rgba{255, 255, 255, 255}});
    for (float threshold : {0.5f, 1.0f}) {
        auto image = gltest::drawFrame([&](eng::Renderer& r) {
            r.beginStencil(false, threshold);
            // The two texels stretch over 400 points with their centres at 100 and 300. The
            // samples at 50 and 350 lie beyond those centres, where blending between the texels
            // cannot change the alpha.
            gltest::quad(r, Rect(0, 0, 400, 540), Rgba{255, 255, 255, 255}, stencil);
            r.beginClippedContent();
            gltest::quad(r, SCREEN, RED);
            r.endClip();
        });
        EXPECT_TRUE(colorNear(gltest::pixel(image, 350, 270), RED, 2)) << threshold;
        // Below 1 only pixels above the threshold count; at 1 the whole shape counts.
        EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 270), threshold < 1 ? BLACK : RED, 2)) << threshold;
        EXPECT_TRUE(colorNear(gltest::pixel(image, 600, 270), BLACK, 1)) << threshold;
    }
}

TEST_F(GLClippingTest, NestingPastTheStencilBitsDrawsWithoutCrashing) {
    auto image = gltest::drawFrame([](eng::Renderer& r) {
        // Ten levels are more than the eight that get a stencil bit. All use the same rectangle,
        // so the expected picture does not depend on the two left over.
        for (int i = 0; i < 10; ++i) {
            r.beginStencil(false, 1.0f);
            gltest::quad(r, Rect(0, 0, 500, 540), Rgba{255, 255, 255, 255});
            r.beginClippedContent();
        }
        gltest::quad(r, SCREEN, RED);
        // Levels without a bit still count as open, so each needs its own endClip.
        for (int i = 0; i < 10; ++i) r.endClip();
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 250, 270), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 700, 270), BLACK, 1)) << "the 8 levels with a bit still clip";
}

TEST_F(GLClippingTest, ScissorBoxesNestByIntersectionAndPopBack) {
    auto image = gltest::drawFrame([](eng::Renderer& r) {
        // The boxes span x 100 to 500 by y 100 to 400 and x 300 to 700 by the full height, so red
        // is left with x 300 to 500 by y 100 to 400.
        r.pushScissor(Rect(100, 100, 400, 300));
        r.pushScissor(Rect(300, 0, 400, 540));
        gltest::quad(r, SCREEN, RED);
        r.popScissor();
        gltest::quad(r, Rect(0, 0, 960, 150), Rgba{0, 0, 255, 255});
        r.popScissor();
        gltest::quad(r, Rect(0, 500, 960, 40), Rgba{0, 255, 0, 255});
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 400, 300), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 200, 300), BLACK, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 600, 300), BLACK, 1));
    // After one pop the first box holds again and cuts the blue strip to x 100 to 500 and y 100 to
    // 150: 200 is inside it and 50 is not.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 200, 120), Rgba{0, 0, 255, 255}, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 120), BLACK, 1));
    // With both boxes gone, green reaches the left edge that the first box kept black.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 520), Rgba{0, 255, 0, 255}, 2));
}

TEST_F(GLClippingTest, UnbalancedClipCallsAreIgnored) {
    auto image = gltest::drawFrame([](eng::Renderer& r) {
        // Each of these lacks its opening call. None may change the state, or the quad would be
        // clipped and the depth would move off 0.
        r.endClip();
        r.popScissor();
        r.beginClippedContent();
        gltest::quad(r, SCREEN, RED);
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 270), RED, 2));
    EXPECT_EQ(gltest::renderer()->getClipDepth(), 0);
}

}   // namespace
