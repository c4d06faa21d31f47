// The drawing nodes on the GL backend: an inverted clipping node with a disc
// stencil, a radial progress timer and Chinese TrueType labels, which share
// a text page and draw exactly as their bitmaps would from textures of their own.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/TextPages.h"
#include "engine/render/TextRasterizer.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "tests/support/GLTestWindow.h"

using eng::Rgba;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba WHITE{255, 255, 255, 255};

// A scene drawn through GL, with a measure of how much of an area passes a colour test. Glyphs and
// filled shapes are judged by coverage, as no single pixel of them is sure to be inked.
class GLNodesTest : public gltest::SceneTest {
protected:
    // Share of the design rectangle's pixels that satisfy the test.
    template <class Test>
    static float share(const eng::RgbaImage& image, const eng::Rect& r, Test test) {
        int hits = 0, all = 0;
        // Sampling starts half a point in, at pixel centres, so a 200 x 200 rectangle gives 40,000
        // samples and none falls on its border.
        for (float y = r.getMinY() + 0.5f; y < r.getMaxY(); y += 1)
            for (float x = r.getMinX() + 0.5f; x < r.getMaxX(); x += 1, ++all) hits += test(gltest::pixel(image, x, y));
        // An empty rectangle has no samples and counts as 0 instead of dividing by zero.
        return all ? float(hits) / float(all) : 0;
    }
};

TEST_F(GLNodesTest, InvertedClipWithADiscStencilLeavesTheHoleAndDarkensTheRest) {
    scene->addChild(eng::ColorLayer::create(RED));
    eng::DrawNode* disc = eng::DrawNode::create();
    disc->drawSolidCircle(eng::Vec2(480, 270), 100, 0, 64, eng::RgbaF{1, 1, 1, 1});
    // The disc is only the mask and the node's children are the content. Inverted, the half-black
    // layer shows where the disc is not, over the red layer that was added first.
    eng::ClippingNode* clip = eng::ClippingNode::create(disc);
    clip->setInverted(true);
    clip->addChild(eng::ColorLayer::create(Rgba{0, 0, 0, 128}));
    scene->addChild(clip);

    auto image = frame();
    const Rgba darkRed{127, 0, 0, 255};
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 270), RED, 2)) << "the hole";
    // 95 and 105 lie 5 points either side of the rim at 100.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 270 + 95), RED, 2)) << "inside the rim";
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 270 + 105), darkRed, 3)) << "outside the rim";
    EXPECT_TRUE(colorNear(gltest::pixel(image, 20, 20), darkRed, 3));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 940, 520), darkRed, 3));
}

TEST_F(GLNodesTest, RadialProgressAtAQuarterCoversTheTopRightQuarter) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(gltest::texture(2, 2, std::vector<Rgba>(4, WHITE)));
    eng::ProgressTimer* timer = eng::ProgressTimer::create(sprite);
    ASSERT_NE(timer, nullptr);
    timer->setType(eng::ProgressTimer::Type::RADIAL);
    timer->setPercentage(25);
    timer->setScale(100);   // 200 x 200 points, centred on (480, 270)
    timer->setPosition(480, 270);
    scene->addChild(timer);

    auto image = frame();
    const auto lit = [](const Rgba& c) { return c.r > 128; };
    // The square spans x 380 to 580 and y 170 to 370. The quarter checks below leave out 2 points
    // along each side, so pixels cut by an edge cannot spoil the strict limits.
    EXPECT_NEAR(share(image, eng::Rect(380, 170, 200, 200), lit), 0.25f, 0.01f);
    EXPECT_GT(share(image, eng::Rect(482, 272, 96, 96), lit), 0.99f) << "top right";
    EXPECT_LT(share(image, eng::Rect(382, 272, 96, 96), lit), 0.01f) << "top left";
    EXPECT_LT(share(image, eng::Rect(482, 172, 96, 96), lit), 0.01f) << "bottom right";
    EXPECT_LT(share(image, eng::Rect(382, 172, 96, 96), lit), 0.01f) << "bottom left";
}

TEST_F(GLNodesTest, ChineseLabelPutsDarkPixelsWhereItsGlyphsAre) {
    eng::TextRasterizer::setInstance(std::make_unique<eng::SdlTextRasterizer>());
    scene->addChild(eng::ColorLayer::create(WHITE));
    eng::Label* label = eng::Label::createWithFont("勇者出发", BL_TEST_FONT, 48);
    label->setTextColor(Rgba{0, 0, 0, 255});
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setPosition(300, 200);
    scene->addChild(label);

    auto image = frame();
    // Reset before the first ASSERT, which returns at once on failure and would otherwise leave
    // this rasterizer in place for later tests.
    eng::TextRasterizer::setInstance(nullptr);
    const eng::Size size = label->getContentSize();
    ASSERT_GT(size.width, 150) << "four glyphs of 48 points";
    const auto dark = [](const Rgba& c) { return c.r < 100 && c.g < 100 && c.b < 100; };
    for (int glyph = 0; glyph < 4; ++glyph) {
        // The four characters are equally wide, so each quarter of the label holds one glyph; a
        // missing one leaves its cell without dark pixels.
        const eng::Rect cell(300 + size.width * float(glyph) / 4, 200, size.width / 4, size.height);
        EXPECT_GT(share(image, cell, dark), 0.05f) << "glyph " << glyph;
    }
    EXPECT_EQ(share(image, eng::Rect(300 + size.width + 5, 200, 100, size.height), dark), 0.0f) << "right of the text";
    EXPECT_EQ(share(image, eng::Rect(300, 200 + size.height + 5, size.width, 50), dark), 0.0f) << "above the text";
}

// Whole and half points, magnified: the page's border repeats each bitmap's
// edges as a texture of its own clamps them, so every pixel is the same.
TEST_F(GLNodesTest, LabelsShareATextPageAndDrawAsTheirOwnTexturesWould) {
    eng::TextRasterizer::setInstance(std::make_unique<eng::SdlTextRasterizer>());
    struct Case {
        const char* text;
        float x, y, scale;
    };
    const Case cases[] = {
        {"勇者出发", 100, 100, 1}, {"金币 250", 400.5f, 300.5f, 1}, {"第1关", 120.25f, 380.75f, 1.5f}};
    std::vector<eng::Label*> labels;
    for (const Case& c : cases) {
        eng::Label* label = eng::Label::createWithFont(c.text, BL_TEST_FONT, 30);
        label->setAnchorPoint(eng::Vec2(0, 0));
        label->setPosition(c.x, c.y);
        label->setScale(c.scale);
        labels.push_back(label);
    }
    // The labels are visited directly, without a scene, so the draw call count below is theirs
    // alone.
    const eng::RgbaImage paged = gltest::drawFrame([&](eng::Renderer& r) {
        for (eng::Label* label : labels) label->visit(r, eng::AffineTransform::identity(), true);
    });
    // Three labels in one call are possible only when they share a texture, so this checks the
    // shared page as well as the batching.
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), 1u);
    EXPECT_EQ(labels[0]->getTexture(), labels[2]->getTexture());
    std::vector<eng::Texture*> own;
    for (eng::Label* label : labels) {
        // Rendering the same string and style again gives each label's bitmap outside the page,
        // for a texture of its own.
        eng::TextBitmap bitmap = eng::TextRasterizer::getInstance().render(label->getString(), label->getStyle());
        own.push_back(eng::Texture::createWithPixels(std::move(bitmap.rgba), bitmap.width, bitmap.height));
    }
    const eng::RgbaImage alone = gltest::drawFrame([&](eng::Renderer& r) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const eng::Size size = labels[i]->getContentSize();
            gltest::quad(r,
                         eng::Rect(cases[i].x, cases[i].y, size.width * cases[i].scale, size.height * cases[i].scale),
                         WHITE, own[i]);
        }
    });
    eng::TextRasterizer::setInstance(nullptr);
    // Compared inside EXPECT_TRUE, so a mismatch does not print both images in full.
    EXPECT_TRUE(paged.pixels == alone.pixels);
    const auto inked = [](const Rgba& c) { return c.r > 100; };
    // Two blank frames would match as well, so make sure that text was drawn.
    EXPECT_GT(share(paged, eng::Rect(100, 100, 100, 30), inked), 0.05f);

    // A bitmap inked to its very edges, magnified between pixels: what lies
    // next to it in the page must never show.
    eng::TextBitmap edges;
    edges.width = 5;
    edges.height = 3;
    for (int i = 0; i < 15; ++i) {
        // The red value runs from 60 to 228 without wrapping, 12 more per pixel and 60 more per
        // row. No two pixels are alike and all are opaque, so a wrong neighbour would change the
        // picture.
        const uint8_t v = uint8_t(60 + 12 * i);
        edges.rgba.insert(edges.rgba.end(), {v, uint8_t(255 - v), 90, 255});
    }
    eng::TextPlace place;
    ASSERT_TRUE(eng::TextPages::getInstance().place(place, edges));
    eng::Texture* ownEdges = eng::Texture::createWithPixels(edges.rgba, 5, 3);
    const float page = float(eng::TextPages::PAGE_SIDE);
    // A scale of 7.3 makes it 36.5 x 21.9 points, and the fractional corner puts samples between
    // texels, where filtering reaches past the bitmap's edge.
    const eng::Rect at(200.5f, 100.25f, 5 * 7.3f, 3 * 7.3f);
    auto drawn = [&](const eng::Texture* texture, float u0, float v0, float u1, float v1) {
        return gltest::drawFrame([&](eng::Renderer& r) {
            // The lower corners take v1 and the upper ones v0, because a bitmap's first row is its
            // top while y grows upwards on screen.
            const eng::Vertex quad[4] = {{{at.getMinX(), at.getMinY()}, WHITE, {u0, v1}},
                                         {{at.getMaxX(), at.getMinY()}, WHITE, {u1, v1}},
                                         {{at.getMinX(), at.getMaxY()}, WHITE, {u0, v0}},
                                         {{at.getMaxX(), at.getMaxY()}, WHITE, {u1, v0}}};
            r.drawQuad(texture, nullptr, eng::BlendMode::ALPHA_PREMULTIPLIED, quad);
        });
    };
    // Page pixels divided by the page's side give texture coordinates. They enclose just the 5 x 3
    // bitmap, so its border is reached by filtering alone.
    const eng::RgbaImage fromPage = drawn(place.page, float(place.x) / page, float(place.y) / page,
                                          float(place.x + 5) / page, float(place.y + 3) / page);
    EXPECT_TRUE(fromPage.pixels == drawn(ownEdges, 0, 0, 1, 1).pixels);
    // The place goes back only after the last draw that reads from it.
    eng::TextPages::getInstance().release(place);
}

}   // namespace
