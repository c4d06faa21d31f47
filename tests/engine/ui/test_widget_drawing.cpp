/*
 * Checks what widgets send to the renderer: quad corners, texture coordinates, the chosen texture
 * and the vertex colour. The fixture gives the director a recording renderer, each test changes a
 * widget and steps a frame, and onlyQuad() or renderer.draws shows the result. Since the checks
 * read the last frame, a change to a widget has to be followed by step() before it is looked at.
 */
#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/RecordingRenderer.h"

using namespace eng;
using namespace eng::ui;

namespace {

class WidgetDrawingTest : public UiTest {
protected:
    testsupport::RecordingRenderer renderer;
    void SetUp() override {
        UiTest::SetUp();
        director->setRenderer(&renderer);
    }
    void TearDown() override {
        // The renderer is a member of this fixture, so the director must let go of it before the
        // fixture is destroyed. Clearing the frame cache keeps a sheet frame added by one test out
        // of the next.
        director->setRenderer(nullptr);
        SpriteFrameCache::getInstance().removeAll();
        UiTest::TearDown();
    }
    // Corners of the one quad drawn: bottom left and top right, positions and UVs.
    struct Quad {
        Vec2 lo, hi, uvLo, uvHi;
    };
    // Vertices 0 and 3 are opposite corners, which is enough to describe an upright rectangle. A
    // wrong draw count is reported but does not end the test; with no draws the result is all
    // zeros.
    Quad onlyQuad() {
        EXPECT_EQ(renderer.draws.size(), 1u);
        if (renderer.draws.empty()) return {};
        const auto& v = renderer.draws[0].vertices;
        return {v[0].pos, v[3].pos, v[0].uv, v[3].uv};
    }
};

TEST_F(WidgetDrawingTest, LoadingBarShowsItsPercentFromTheChosenEnd) {
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        float x0, x1;   // world x of the shown part (the bar spans 100-300)
        float u0, u1;   // texture u of the shown part
    };
    // The full bar is 200 wide, so 35 percent is 70. From the left that is x 100 to 170 and u 0 to
    // 0.35; from the right it is 300 - 70 = 230 to 300 and u 0.65 to 1. The picture is cropped,
    // not squeezed.
    const Case cases[] = {
        {LoadingBar::Direction::LEFT, 100, 100, 300, 0, 1},
        {LoadingBar::Direction::LEFT, 35, 100, 170, 0, 0.35f},
        {LoadingBar::Direction::RIGHT, 35, 230, 300, 0.65f, 1},
    };
    LoadingBar* bar = LoadingBar::create("UI/bar.png");
    bar->setPosition(Vec2(200, 50));   // 200 x 20, centred
    scene->addChild(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        step();
        const Quad q = onlyQuad();
        EXPECT_NEAR(q.lo.x, c.x0, 1e-3);
        EXPECT_NEAR(q.hi.x, c.x1, 1e-3);
        // Height is untouched by the percent: 50 plus and minus half of 20.
        EXPECT_NEAR(q.lo.y, 40, 1e-3);
        EXPECT_NEAR(q.hi.y, 60, 1e-3);
        EXPECT_NEAR(q.uvLo.x, c.u0, 1e-5);
        EXPECT_NEAR(q.uvHi.x, c.u1, 1e-5);
        EXPECT_EQ(bar->getContentSize(), Size(200, 20));   // the widget keeps its size
    }
    bar->setPercent(0);
    step();
    // At zero nothing is drawn at all, not even a quad of no width.
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(WidgetDrawingTest, LoadingBarCropsARotatedFrameAlongThePicturesWidth) {
    // A 200 x 20 picture stored turned clockwise at (0, 0) of a 20 x 200 region of the sheet.
    testsupport::writePngHeader((dir / "UI/sheet.png").string(), 64, 256);
    // The file must be written before it is loaded. Its height of 256 is the divisor for the v
    // coordinate checked below.
    Texture* sheet = TextureCache::getInstance().addImage("UI/sheet.png");
    // The rectangle carries the size of the upright picture, 200 x 20, while the flag says that it
    // is stored turned.
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::create(sheet, Rect(0, 0, 200, 20), true, Vec2(), Size(200, 20)), "bar_turned.png");
    LoadingBar* bar = LoadingBar::create("bar_turned.png", ImageSource::SHEET_FRAME, 50);
    bar->setAnchorPoint(Vec2(0, 0));
    scene->addChild(bar);
    step();
    const Quad q = onlyQuad();
    // 50 percent of the picture's width of 200, although that width is a height on the sheet.
    EXPECT_NEAR(q.hi.x - q.lo.x, 100, 1e-3);
    // The picture's width runs down the sheet: half of it is rows 0-100.
    EXPECT_NEAR(q.uvLo.y, 0, 1e-5);
    EXPECT_NEAR(q.uvHi.y, 100.f / 256, 1e-5);
}

TEST_F(WidgetDrawingTest, ButtonShowsOnePictureForItsState) {
    testsupport::writePngHeader((dir / "UI/btn_p.png").string(), 80, 40);
    testsupport::writePngHeader((dir / "UI/btn_d.png").string(), 80, 40);
    Button* b = Button::create("UI/btn.png", "UI/btn_p.png", "UI/btn_d.png");
    b->setPosition(Vec2(100, 100));
    scene->addChild(b);
    // Runs a frame so that the latest state is drawn, then returns the path of the texture used.
    // The searches below cannot confuse the files, since "btn.png" is not contained in "btn_p.png"
    // or "btn_d.png".
    auto shown = [&] {
        step();
        EXPECT_EQ(renderer.draws.size(), 1u);
        return renderer.draws.empty() ? std::string() : renderer.draws[0].texture->getPath();
    };
    EXPECT_NE(shown().find("btn.png"), std::string::npos);
    b->setHighlighted(true);
    EXPECT_NE(shown().find("btn_p.png"), std::string::npos);
    b->setHighlighted(false);
    // The highlight is taken off first, so the third picture is due to the bright flag alone.
    b->setBright(false);
    EXPECT_NE(shown().find("btn_d.png"), std::string::npos);
    b->setBright(true);
    // Bright is back on here, so being disabled is by itself enough to select the third picture.
    b->setEnabled(false);
    EXPECT_NE(shown().find("btn_d.png"), std::string::npos);
}

TEST_F(WidgetDrawingTest, PressedZoomGrowsThePictureButNotTheHitArea) {
    Button* b = Button::create("UI/btn.png");
    b->setPressedActionEnabled(true);
    b->setPosition(Vec2(100, 100));
    scene->addChild(b);
    // Highlighting by code is enough for the zoom, and one frame later it is at full size.
    b->setHighlighted(true);
    step();
    const Quad q = onlyQuad();
    EXPECT_NEAR(q.hi.x - q.lo.x, 88, 1e-3);   // 80 x 1.1
    EXPECT_EQ(b->getContentSize(), Size(80, 40));
}

TEST_F(WidgetDrawingTest, AnImageGivenASizeStretchesItsPicture) {
    ImageView* image = ImageView::create("UI/btn.png");
    image->ignoreContentAdaptWithSize(false);
    // The picture is 80 x 40, so this doubles the width and halves the height; keeping its
    // proportions would fail.
    image->setContentSize(Size(160, 20));
    image->setAnchorPoint(Vec2(0, 0));
    image->setOpacity(128);
    scene->addChild(image);
    step();
    const Quad q = onlyQuad();
    EXPECT_EQ(q.lo, Vec2(0, 0));
    // With the anchor at the bottom left corner and no position set, the top right corner equals
    // the size.
    EXPECT_EQ(q.hi, Vec2(160, 20));
    EXPECT_EQ(renderer.draws[0].vertices[0].color.a, 128);   // the widget's opacity reaches its picture
    image->loadTexture("");                                  // an empty name keeps the picture
    step();
    EXPECT_EQ(onlyQuad().hi, Vec2(160, 20));
}

}   // namespace
