/*
 * Checks the geometry that progress timers, clipping nodes and draw nodes hand to the renderer.
 * The fixture gives the director a recording renderer, so a test sets up nodes, calls step() to
 * run a frame, and then reads the recorded draws and calls. Those records must describe the latest
 * frame alone, because several tests change one node and step again. Positions are compared in
 * world points, except in the full radial test, which reads the timer's own triangles without a
 * frame.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

using namespace eng;

namespace {

using Points = std::vector<Vec2>;

class NodeDrawTest : public EngineTest {
protected:
    testsupport::TempDir dir{"bl_nodes"};
    testsupport::RecordingRenderer renderer;

    void SetUp() override {
        EngineTest::SetUp();
        testsupport::writePngHeader((dir / "button.png").string(), 100, 100);
        FileUtils::getInstance().setSearchPaths({dir.str() + "/"});
        // The cache is shared by the whole process and could still hold a button.png loaded by an
        // earlier test, so it is emptied to make this test load from its own directory.
        TextureCache::getInstance().removeAllTextures();
        director->setRenderer(&renderer);
    }
    // A 100 x 100 progress timer with its bottom-left corner at the origin.
    ProgressTimer* addTimer(ProgressTimer::Type type) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("button.png"));
        timer->setType(type);
        timer->setAnchorPoint(Vec2(0, 0));
        scene->addChild(timer);
        return timer;
    }
};

void expectPoints(const Points& actual, const Points& expected) {
    // Fatal, because the loop indexes both lists by the same i. Points are compared in order, so
    // the same shape cut into other triangles, or started from another vertex, fails.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "point " << i;
    }
}

TEST_F(NodeDrawTest, RadialTimerSweepsClockwiseFromTwelve) {
    struct Case {
        float percent;
        bool reverse;
        Points triangles;   // world points, three per triangle
    };
    // Each triangle joins the centre to two points on the rim. 12.5% is 45 degrees, from the top
    // middle to the corner (100, 100); 25% adds a triangle ending at (100, 50). At 50% the sweep
    // has passed that side, so the edge runs from corner to corner and then to (50, 0). The
    // reversed case mirrors this to the left, with the rim points swapped so that the triangles
    // keep the same winding.
    const Case cases[] = {
        {0, false, {}},
        {12.5f, false, {{50, 50}, {50, 100}, {100, 100}}},
        {25, false, {{50, 50}, {50, 100}, {100, 100}, {50, 50}, {100, 100}, {100, 50}}},
        {50, false, {{50, 50}, {50, 100}, {100, 100}, {50, 50}, {100, 100}, {100, 0}, {50, 50}, {100, 0}, {50, 0}}},
        {25, true, {{50, 50}, {0, 100}, {50, 100}, {50, 50}, {0, 50}, {0, 100}}},
    };
    ProgressTimer* timer = addTimer(ProgressTimer::Type::RADIAL);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << (c.reverse ? "% reversed" : "%"));
        timer->setPercentage(c.percent);
        timer->setReverseDirection(c.reverse);
        step();
        // At 0% no draw may be issued at all, not even an empty one.
        if (c.triangles.empty()) {
            EXPECT_TRUE(renderer.draws.empty());
            continue;
        }
        ASSERT_EQ(renderer.draws.size(), 1u);
        expectPoints(renderer.draws[0].trianglePoints(), c.triangles);
    }
}

TEST_F(NodeDrawTest, FullRadialTimerCoversTheWholeSprite) {
    ProgressTimer* timer = addTimer(ProgressTimer::Type::RADIAL);
    timer->setPercentage(100);
    const Points& t = timer->getShapeTriangles();
    // The six rim points bound five triangles of three vertices each.
    ASSERT_EQ(t.size(), 15u);   // top-mid, four corners, back to top-mid
    float area = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Half the absolute cross product of two edges is the triangle's area, whatever its
        // winding. In the unit square the two triangles beside the top middle give 1/8 each and
        // the other three 1/4 each, which adds up to 1.
        area +=
            std::abs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) / 2;
    }
    EXPECT_NEAR(area, 1.f, 1e-5);
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(NodeDrawTest, BarTimerGrowsFromItsMidpoint) {
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        Vec2 lo, hi;   // world corners of the shown rectangle
    };
    // On an axis with rate 1 the bar covers the given share of the side, placed so that the
    // midpoint stays fixed: low edge = midpoint x (1 - share) x 100. Midpoint 1 at 30% gives 70 to
    // 100, and midpoint 0.5 at 50% gives 25 to 75. An axis with rate 0 keeps its full 0 to 100.
    const Case cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, 30, {0, 0}, {30, 100}},
        {"right to left", {1, 0.5f}, {1, 0}, 30, {70, 0}, {100, 100}},
        {"bottom up", {0.5f, 0}, {0, 1}, 60, {0, 0}, {100, 60}},
        {"from the centre", {0.5f, 0.5f}, {1, 1}, 50, {25, 25}, {75, 75}},
    };
    ProgressTimer* timer = addTimer(ProgressTimer::Type::BAR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        step();
        ASSERT_EQ(renderer.draws.size(), 1u);
        // The rectangle is two triangles that share the diagonal from lo to hi.
        expectPoints(renderer.draws[0].trianglePoints(), {c.lo, {c.hi.x, c.lo.y}, c.hi, c.lo, c.hi, {c.lo.x, c.hi.y}});
        // UVs follow the positions (texture origin top left).
        const Vertex& first = renderer.draws[0].vertices[0];
        // For the centred bar, lo is (25, 25), so its texture coordinate is (0.25, 0.75): v runs
        // down while world y runs up.
        EXPECT_NEAR(first.uv.x, c.lo.x / 100, 1e-5);
        EXPECT_NEAR(first.uv.y, 1 - c.lo.y / 100, 1e-5);
    }
}

TEST_F(NodeDrawTest, ClippingDrawsTheStencilThenTheContentInsideOneClip) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(10, 10), RgbaF{1, 0, 0, 1});
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setPosition(Vec2(100, 200));
    DrawNode* content = DrawNode::create();
    content->drawDot(Vec2(0, 0), 5, RgbaF{0, 0, 1, 1});
    clip->addChild(content);
    scene->addChild(clip);
    step();
    // The order matters: the stencil's draw must fall between "stencil" and "content", and the
    // child's draw between "content" and "end".
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"stencil inverted=1", "draw", "content", "draw", "end"}));
    EXPECT_EQ(renderer.getClipDepth(), 0);
    // The stencil is drawn in the clipping node's space.
    EXPECT_EQ(renderer.draws[0].vertices[0].pos, Vec2(100, 200));
    // Vertex 2 is the corner opposite vertex 0: (10, 10) moved by the clipping node's position
    // (100, 200).
    EXPECT_EQ(renderer.draws[0].vertices[2].pos, Vec2(110, 210));

    clip->setStencil(nullptr);   // inverted without a stencil: nothing is cut away
    step();
    EXPECT_EQ(renderer.calls, std::vector<std::string>{"draw"});
    clip->setInverted(false);   // plain without a stencil: nothing shows
    step();
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(NodeDrawTest, DrawNodeFillsA200PointCircleAsOneFan) {
    DrawNode* node = DrawNode::create();
    const float r = 60;
    Points circle;
    // The angle step is 2 pi / 200, so the points go round once and the last does not repeat the
    // first.
    for (int j = 0; j < 200; ++j) circle.push_back({r * std::cos(j * 0.03141593f), r * std::sin(j * 0.03141593f)});
    node->drawPolygon(circle.data(), int(circle.size()), RgbaF{1, 0, 0, 1}, 0, RgbaF{1, 0, 0, 1});
    node->setPosition(Vec2(300, 200));
    scene->addChild(node);
    step();
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].vertices.size(), 200u);
    // A fan over n points has n - 2 triangles, so 200 points need 198 triangles and 594 indices.
    EXPECT_EQ(renderer.draws[0].indices.size(), 198u * 3);
    EXPECT_NEAR(renderer.draws[0].vertices[50].pos.x, 300 + r * std::cos(50 * 0.03141593f), 1e-3);
    EXPECT_EQ(renderer.draws[0].vertices[0].color, (Rgba{255, 0, 0, 255}));

    node->clear();
    // Two points must add nothing. The colour check after the next frame shows this, since its
    // first vertex has to belong to the green segment, not to a red shape.
    node->drawPolygon(circle.data(), 2, RgbaF{1, 0, 0, 1}, 0, RgbaF{});   // not a polygon
    node->drawSegment(Vec2(0, 0), Vec2(10, 0), 2, RgbaF{0, 1, 0, 0.5f});
    step();
    ASSERT_EQ(renderer.draws.size(), 1u);
    // Half of 255 rounds up to 128, and green is scaled by the same alpha.
    EXPECT_EQ(renderer.draws[0].vertices[0].color, (Rgba{0, 128, 0, 128}));   // premultiplied
}

}   // namespace
