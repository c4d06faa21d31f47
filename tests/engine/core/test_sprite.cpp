/*
 * Checks sprites and colour layers by what they send to the renderer, as numbers rather than as
 * pixels. Each test writes its pictures as bare PNG headers into a fresh directory, which the
 * fixture makes the one search path. Tests that draw add nodes to the scene, step it and then read
 * the vertices and textures that the recording renderer copied. Frames and textures live in shared
 * caches, which are emptied after each test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/Renderer.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Keeps every quad drawn.
struct RecordingRenderer : Renderer {
    std::vector<std::vector<Vertex>> quads;
    std::vector<const Texture2D*> textures;
    // Copies the vertices, because the command just points at them and the test reads them after
    // the step has ended. Indices are not kept, so the checks rely on corner order: 0 is bottom
    // left, 2 top left and 3 top right.
    void drawTriangles(const TrianglesCommand& cmd) override {
        Renderer::drawTriangles(cmd);
        quads.emplace_back(cmd.vertices, cmd.vertices + cmd.vertexCount);
        textures.push_back(cmd.texture);
    }
};

// Just the signature and the header chunk: all a size read needs.
void writePngHeader(const std::string& path, uint32_t w, uint32_t h) {
    // PNG stores numbers with the highest byte first, so a height of 91 becomes 0, 0, 0, 91.
    const unsigned char bytes[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                                     uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class SpriteTest : public EngineTest {
protected:
    std::string dir;
    RecordingRenderer renderer;
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/bl-sprite-XXXXXX";
        dir = mkdtemp(tmpl);
        FileUtils::getInstance().setSearchPaths({dir});
        director->setRenderer(&renderer);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The caches are singletons that outlive the test; entries left here would be found under
        // the same names by the next test in the process.
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeAll();
        FileUtils::getInstance().setSearchPaths({});
        fs::remove_all(dir);
    }
};

TEST_F(SpriteTest, FromFileHasTheImagesRealSize) {
    writePngHeader(dir + "/hero.png", 37, 91);
    Sprite* s = Sprite::create("hero.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(37, 91));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(TextureCache::getInstance().addImage("hero.png"), s->getTexture());   // cached
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    // This file exists but lacks the PNG signature, a different failure from the missing file
    // above.
    std::ofstream(dir + "/fake.png") << "not a png";
    EXPECT_EQ(Sprite::create("fake.png"), nullptr);
}

TEST_F(SpriteTest, DrawsOneQuadWithPremultipliedColourAndFlips) {
    writePngHeader(dir + "/sheet.png", 100, 50);
    Texture2D* sheet = TextureCache::getInstance().addImage("sheet.png");
    Sprite* s = Sprite::createWithTexture(sheet, Rect(10, 0, 20, 10));
    s->setPosition(100, 100);
    s->setOpacity(128);
    s->setFlippedX(true);
    scene->addChild(s);
    step(1);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const auto& q = renderer.quads[0];
    // A 20 x 10 region centred on (100, 100) starts at (100 - 10, 100 - 5). The white vertex
    // colour is multiplied by the opacity, so red is 128 as well as alpha.
    EXPECT_EQ(q[0].pos, Vec2(90, 95));    // bottom left
    EXPECT_EQ(q[3].pos, Vec2(110, 105));  // top right
    EXPECT_EQ(q[0].color.a, 128);
    EXPECT_EQ(q[0].color.r, 128);
    // Flipped: the bottom-left corner shows the region's right edge.
    EXPECT_FLOAT_EQ(q[0].uv.x, 0.3f);
    EXPECT_FLOAT_EQ(q[1].uv.x, 0.1f);
    EXPECT_FLOAT_EQ(q[0].uv.y, 0.2f);
    EXPECT_FLOAT_EQ(q[2].uv.y, 0.0f);
}

TEST_F(SpriteTest, RotatedTrimmedFrameFromTheCache) {
    writePngHeader(dir + "/atlas.png", 64, 64);
    Texture2D* atlas = TextureCache::getInstance().addImage("atlas.png");
    // 10 x 20 stored turned clockwise at (0, 0), trimmed from 16 x 24, shifted right by 1.
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::create(atlas, Rect(0, 0, 10, 20), true, Vec2(1, 0), Size(16, 24)), "coin.png");
    Sprite* s = Sprite::createWithSpriteFrameName("coin.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(16, 24));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    // With the anchor at the origin, the quad's position is just the offset of the trimmed picture
    // inside its 16 x 24 box.
    s->setAnchorPoint(Vec2(0, 0));
    scene->addChild(s);
    step(1);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const auto& q = renderer.quads[0];
    EXPECT_EQ(q[0].pos, Vec2(4, 2));   // (16 - 10) / 2 + 1, (24 - 20) / 2
    // The picture's top-left corner is the stored region's top-right one.
    EXPECT_EQ(q[2].uv, Vec2(20.0f / 64, 0));
    EXPECT_EQ(q[0].uv, Vec2(0, 0));
    EXPECT_EQ(q[3].uv, Vec2(20.0f / 64, 10.0f / 64));
    SpriteFrameCache::getInstance().removeSpriteFrameByName("coin.png");
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("coin.png"), nullptr);
}

TEST_F(SpriteTest, LayerColorFillsItsSizeAndInvisibleNodesDrawNothing) {
    LayerColor* layer = LayerColor::create(Color4B{255, 0, 0, 51}, 200, 100);
    scene->addChild(layer);
    Sprite* hidden = Sprite::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    step(1);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.textures[0], nullptr);
    EXPECT_EQ(renderer.quads[0][3].pos, Vec2(200, 100));
    // The layer's colour is given as straight alpha and premultiplied on the way: 255 * 51 / 255 =
    // 51.
    EXPECT_EQ(renderer.quads[0][0].color.r, 51);
    EXPECT_EQ(renderer.quads[0][0].color.a, 51);
}

}  // namespace
