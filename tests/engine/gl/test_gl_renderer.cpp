// The GL renderer: where geometry lands, premultiplied uploads, batching,
// shader programs with uniforms, and the rebuild after coming to the foreground.
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/render/Program.h"
#include "tests/support/GLTestWindow.h"
#include "tests/support/TempDir.h"

using eng::Rect;
using eng::Rgba;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba BLACK{0, 0, 0, 255};
const Rgba WHITE{255, 255, 255, 255};

class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(gltest::renderer(), nullptr) << "no GL window"; }
    void TearDown() override { eng::FrameReleasePool::current().drain(); }
};

TEST_F(GLRendererTest, RedQuadCoversExactlyItsRectangle) {
    auto image = gltest::drawFrame([](eng::Renderer& r) { gltest::quad(r, Rect(100, 100, 200, 50), RED); });
    // The quad spans x 100 to 300 and y 100 to 150. The samples sit 1 or 2 points to either side
    // of its edges, so a shift or a wrong scale of a few points fails.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 101, 101), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 298, 148), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 98, 120), BLACK, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 200, 151), BLACK, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 301, 120), BLACK, 2));
}

TEST_F(GLRendererTest, DesignAreaStretchesOverAnyDrawableSize) {
    // Half the pixels in width, the same in height: x halves, y stays.
    gltest::renderer()->setViewport(480, 540, eng::Size(960, 540));
    auto image = gltest::drawFrame([](eng::Renderer& r) { gltest::quad(r, Rect(480, 0, 480, 270), RED); });
    // The tests share one renderer, so the usual viewport is put back before any check.
    gltest::renderer()->setViewport(gltest::WIDTH, gltest::HEIGHT, eng::Size(960, 540));
    // These are raw pixels, with rows counted from the top. Pixel x = 300 is design x = 300 * 960
    // / 480 = 600, inside the quad, and pixel 200 is design 400, outside it. Row 400 is about 140
    // points above the bottom, within the quad's 270.
    const uint8_t* inside = image.at(300, 400);
    const uint8_t* outside = image.at(200, 400);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(outside[0], 0);
}

TEST_F(GLRendererTest, TextureRowsKeepTheirOrderAndStraightAlphaFilesArePremultiplied) {
    // Top row red, bottom row half-transparent green, written as a straight-alpha PNG.
    const testsupport::TempDir tmp;
    const std::string path = tmp.file("rows.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const uint8_t rows[8] = {255, 0, 0, 255, 0, 255, 0, 128};
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rows + y * 4, 4);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);

    eng::Texture* tex = eng::Texture::createWithFile(path);
    ASSERT_NE(tex, nullptr);
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 100, 200), Rgba{255, 255, 255, 255}, tex);
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 180), RED, 2));
    // Premultiplied green 128 over black is 128; a straight-alpha upload would give 255.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 20), Rgba{0, 128, 0, 255}, 3));
}

// Picture files drawn without being prepared are decoded on their first
// frame (together, and counted as late); prepared ones and ones decoded ahead are not counted.
TEST_F(GLRendererTest, PictureFilesDecodeOnFirstDrawUnlessPreparedOrDecodedAheadAndCountAsLate) {
    const testsupport::TempDir tmp;
    auto writePng = [&](const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        EXPECT_EQ(IMG_SavePNG(s, tmp.file(name).c_str()), 0);
        SDL_FreeSurface(s);
        return eng::Texture::createWithFile(tmp.file(name));
    };
    eng::Texture* red = writePng("red.png", 255, 0, 0);
    eng::Texture* blue = writePng("blue.png", 0, 0, 255);
    eng::Texture* green = writePng("green.png", 0, 255, 0);
    eng::Texture* yellow = writePng("yellow.png", 255, 255, 0);
    ASSERT_TRUE(red && blue && green && yellow);
    eng::GLTextureStore& store = gltest::renderer()->getTextures();
    gltest::renderer()->prepareTextures({green});
    gltest::renderer()->decodeAhead({yellow, yellow});   // on a worker thread, once
    const std::size_t late = store.getLateDecodeCount();
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 100, 100), WHITE, red);
        gltest::quad(r, Rect(200, 0, 100, 100), WHITE, blue);
        gltest::quad(r, Rect(400, 0, 100, 100), WHITE, green);
        gltest::quad(r, Rect(600, 0, 100, 100), WHITE, yellow);
    });
    EXPECT_EQ(store.getLateDecodeCount(), late + 2);
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 50), RED, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 250, 50), Rgba{0, 0, 255, 255}, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 450, 50), Rgba{0, 255, 0, 255}, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 650, 50), Rgba{255, 255, 0, 255}, 1));
}

TEST_F(GLRendererTest, UnreadableImageDrawsNothingInsteadOfFailing) {
    const testsupport::TempDir tmp;
    const std::string path = tmp.file("broken.png");
    // A PNG header with no image data: the size reads, the decode fails.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                    'R',  0,   0,   0,   4,    0,    0,    0,    4, 8, 6, 0,  0,   0};
    eng::FileUtils::getInstance().writeStringToFile(std::string(reinterpret_cast<const char*>(header), sizeof header),
                                                    path);
    eng::Texture* tex = eng::Texture::createWithFile(path);
    ASSERT_NE(tex, nullptr);
    auto image = gltest::drawFrame([&](eng::Renderer& r) { gltest::quad(r, Rect(0, 0, 100, 100), RED, tex); });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 50), BLACK, 1));
}

struct BatchCase {
    const char* name;
    int quads;
    int textureEvery;   // switch texture every n quads (0 = never)
    bool alternateBlend;
    bool stacked;   // every quad over the same spot, else side by side
    std::size_t drawCalls;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

class GLBatchTest : public GLRendererTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(GLBatchTest, MergesTrianglesWithTheSameStateUnlessSomethingBetweenOverlaps) {
    const BatchCase& c = GetParam();
    eng::Texture* a = gltest::texture(1, 1, {RED});
    eng::Texture* b = gltest::texture(1, 1, {Rgba{0, 0, 255, 255}});
    gltest::drawFrame([&](eng::Renderer& r) {
        for (int i = 0; i < c.quads; ++i) {
            const eng::Texture* t = c.textureEvery && (i / c.textureEvery) % 2 ? b : a;
            const eng::BlendMode blend =
                c.alternateBlend && i % 2 ? eng::BlendMode::ADDITIVE : eng::BlendMode::ALPHA_PREMULTIPLIED;
            const int spot = c.stacked ? 0 : i;
            gltest::quad(r, Rect(float(spot % 30) * 30, float(spot / 30 % 18) * 30, 20, 20), RED, t, nullptr, blend);
        }
    });
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), c.drawCalls);
    EXPECT_EQ(gltest::renderer()->getDrawCommandCount(), std::size_t(c.quads));
}

// For 300 quads in runs of 100, the third run can join the first when spread out, as nothing
// between them overlaps: 2 calls. Stacked, it must stay above the second run: 3 calls. The last
// case has 20000 quads of four vertices, 80000 in all, which is more than one batch can index and
// fits in two.
INSTANTIATE_TEST_SUITE_P(Cases, GLBatchTest,
                         ::testing::Values(BatchCase{"OneTexture", 300, 0, false, false, 1},
                                           BatchCase{"TwoSheetsInRuns", 300, 100, false, false, 2},
                                           BatchCase{"TwoSheetsInRunsStacked", 300, 100, false, true, 3},
                                           BatchCase{"AlternatingTextures", 20, 1, false, false, 2},
                                           BatchCase{"AlternatingTexturesStacked", 20, 1, false, true, 20},
                                           BatchCase{"AlternatingBlend", 10, 0, true, false, 2},
                                           BatchCase{"AlternatingBlendStacked", 10, 0, true, true, 10},
                                           // 16-bit indices: a batch holds at most 65535 vertices.
                                           BatchCase{"OverflowingOneBatch", 20000, 0, false, true, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// Drawn out of order where that is safe, the picture is the one drawn in order:
// red and blue strips cross a green bar, then red again on top of the blue.
TEST_F(GLRendererTest, MergedDrawsKeepTheOrderWhereTheyOverlap) {
    eng::Texture* red = gltest::texture(1, 1, {RED});
    eng::Texture* blue = gltest::texture(1, 1, {Rgba{0, 0, 255, 255}});
    eng::Texture* green = gltest::texture(1, 1, {Rgba{0, 255, 0, 255}});
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 100, 100), WHITE, red);
        gltest::quad(r, Rect(50, 0, 100, 100), WHITE, blue);                  // over the red one's right half
        gltest::quad(r, Rect(300, 0, 100, 100), WHITE, red);                  // apart: joins the first red
        gltest::quad(r, Rect(120, 0, 100, 100), WHITE, red);                  // over the blue: must stay above it
        gltest::quad(r, Rect(0, 40, 400, 20), Rgba{0, 128, 0, 128}, green);   // half-transparent bar over all
    });
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), 4u);
    EXPECT_TRUE(colorNear(gltest::pixel(image, 25, 80), RED, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 100, 80), Rgba{0, 0, 255, 255}, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 140, 80), RED, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 350, 80), RED, 1));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 100, 50), Rgba{0, 128, 128, 255}, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 140, 50), Rgba{128, 128, 0, 255}, 2));
}

// What lies wholly outside the screen is not drawn; a sliver inside still is.
TEST_F(GLRendererTest, CommandsWhollyOutsideTheScreenAreNotDrawn) {
    eng::Texture* red = gltest::texture(1, 1, {RED});
    eng::Texture* blue = gltest::texture(1, 1, {Rgba{0, 0, 255, 255}});
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(-300, 100, 300, 100), WHITE, red);   // left of the screen, touching its edge
        gltest::quad(r, Rect(960, 100, 200, 100), WHITE, blue);   // right of it
        gltest::quad(r, Rect(100, 540, 100, 100), WHITE, red);    // above it
        gltest::quad(r, Rect(950, 300, 100, 100), WHITE, blue);   // ten points inside
    });
    EXPECT_EQ(gltest::renderer()->getDrawCommandCount(), 4u);
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), 1u);
    EXPECT_TRUE(colorNear(gltest::pixel(image, 955, 350), Rgba{0, 0, 255, 255}, 1));
}

// An opaque picture is drawn without blending, and whatever it hides entirely
// is not drawn at all; the picture is the same as drawing everything.
TEST_F(GLRendererTest, OpaqueCoverHidesWhatLiesEntirelyBelowIt) {
    eng::Texture* backdrop = gltest::texture(1, 1, {Rgba{10, 20, 30, 255}});
    eng::Texture* red = gltest::texture(1, 1, {RED});
    eng::Texture* blue = gltest::texture(1, 1, {Rgba{0, 0, 255, 255}});
    auto scene = [&](eng::Renderer& r) {
        gltest::quad(r, Rect(10, 10, 50, 50), WHITE, red);        // hidden
        gltest::quad(r, Rect(500, 10, 100, 100), WHITE, blue);    // sticks out of the cover
        gltest::quad(r, Rect(0, 0, 540, 540), WHITE, backdrop);   // the cover
        gltest::quad(r, Rect(20, 20, 30, 30), WHITE, red);        // above it
    };
    gltest::drawFrame(scene);   // the first frame learns which textures are opaque
    auto image = gltest::drawFrame(scene);
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), 3u);
    EXPECT_TRUE(colorNear(gltest::pixel(image, 15, 15), Rgba{10, 20, 30, 255}, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 30, 30), RED, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 520, 50), Rgba{10, 20, 30, 255}, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 580, 50), Rgba{0, 0, 255, 255}, 0));
}

// A cover hides what lies under it across everything that cuts batches short
// (a scroll view's scissor box, a stencil clip's content), but a cover drawn
// inside a clip hides nothing, and a stencil's shape always stays. The fill
// counts the pixels painted: each clip's stencil clearing is a full layer.
TEST_F(GLRendererTest, CoverHidesWhatLiesUnderItAcrossScissorBoxesAndClipsAndTheFillCountsWhatIsPainted) {
    eng::Texture* backdrop = gltest::texture(1, 1, {Rgba{10, 20, 30, 255}});
    eng::Texture* red = gltest::texture(1, 1, {RED});
    eng::Texture* blue = gltest::texture(1, 1, {Rgba{0, 0, 255, 255}});
    auto scene = [&](eng::Renderer& r) {
        r.pushScissor(Rect(0, 0, 300, 300));
        gltest::quad(r, Rect(10, 10, 50, 50), WHITE, red);   // hidden, in a scroll view
        r.popScissor();
        r.beginStencil(false, 1.0f);
        gltest::quad(r, Rect(100, 100, 50, 50), WHITE);   // the shape: kept
        r.beginClippedContent();
        gltest::quad(r, Rect(100, 100, 50, 50), WHITE, blue);   // hidden, clipped
        r.endClip();
        gltest::quad(r, Rect(0, 0, 540, 540), WHITE, backdrop);   // the cover
        gltest::quad(r, Rect(650, 50, 50, 50), WHITE, red);       // under a cover inside a clip: kept
        r.beginStencil(false, 1.0f);
        gltest::quad(r, Rect(600, 0, 300, 300), WHITE);
        r.beginClippedContent();
        gltest::quad(r, Rect(600, 0, 300, 300), WHITE, backdrop);
        r.endClip();
        gltest::quad(r, Rect(20, 20, 30, 30), WHITE, red);   // above the cover
    };
    const double screen = 960.0 * 540.0;
    eng::GLRenderer& renderer = *gltest::renderer();
    renderer.setDrawsEverything(true);
    const eng::RgbaImage everything = gltest::drawFrame(scene);
    EXPECT_NEAR(renderer.getFillLayers() * screen, 2 * screen + 2500 * 4 + 540 * 540 + 90000 * 2 + 900, 1);
    renderer.setDrawsEverything(false);
    gltest::drawFrame(scene);   // the first frame learns which textures are opaque
    const eng::RgbaImage saved = gltest::drawFrame(scene);
    EXPECT_NEAR(renderer.getFillLayers() * screen, 2 * screen + 2500 * 2 + 540 * 540 + 90000 * 2 + 900, 1);
    EXPECT_TRUE(saved.pixels == everything.pixels);
    EXPECT_TRUE(colorNear(gltest::pixel(saved, 30, 30), RED, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(saved, 15, 15), Rgba{10, 20, 30, 255}, 0));
}

// A frame that changes little from the last is drawn from a picture kept of
// it, drawn into again only where commands changed (each place alone); a
// frame that changes all over is drawn in full. The pixels are always those
// of drawing every command.
TEST_F(GLRendererTest, StillPictureIsDrawnIntoOnlyWhereTheFrameChanged) {
    eng::Texture* sky = gltest::texture(2, 2, {Rgba{0, 0, 128, 128}, RED, WHITE, Rgba{0, 100, 0, 200}});
    eng::Texture* red = gltest::texture(1, 1, {RED});
    float x = 100;
    auto scene = [&](eng::Renderer& r) {
        for (int i = 0; i < 3; ++i) gltest::quad(r, Rect(0, 0, 960, 540), WHITE, sky);   // three layers, blended
        gltest::quad(r, Rect(x, 100.25f, 50, 50), WHITE, red);   // off the pixel grid: its pixels grow to whole ones
        gltest::quad(r, Rect(700, 300, 40, 40), WHITE, red);
    };
    eng::GLRenderer& renderer = *gltest::renderer();
    const double screen = 960.0 * 540;
    gltest::drawFrame(scene);   // nothing to compare with: drawn in full
    EXPECT_EQ(renderer.getDrawCallCount(), 2u) << "the layers, the red quads";
    const eng::RgbaImage made = gltest::drawFrame(scene);
    EXPECT_EQ(renderer.getDrawCallCount(), 3u) << "the layers and the quads into the picture, the picture";
    const eng::RgbaImage kept = gltest::drawFrame(scene);
    EXPECT_EQ(renderer.getDrawCallCount(), 1u);
    EXPECT_NEAR(renderer.getFillLayers(), 1, 1e-9);
    EXPECT_TRUE(made.pixels == kept.pixels);

    x = 300;   // where it was and where it is now are drawn again, apart: three layers and the quad in 50 x 51
    const eng::RgbaImage moved = gltest::drawFrame(scene);
    EXPECT_EQ(renderer.getDrawCallCount(), 4u) << "the layers where it was, the layers and the quad, the picture";
    EXPECT_NEAR(renderer.getFillLayers(), 1 + (3 * 2550.0 + 3 * 2550.0 + 2500) / screen, 1e-6);
    EXPECT_TRUE(moved.pixels == gltest::drawFrameInFull(scene).pixels);
    x = 100;
    EXPECT_FALSE(gltest::drawFrameInFull(scene).pixels == moved.pixels);
    EXPECT_TRUE(gltest::drawFrameInFull(scene).pixels == kept.pixels);

    // A texture under everything changes: the picture would be drawn again all over, so the frame is drawn in full.
    sky->replacePixels(std::vector<uint8_t>(2 * 2 * 4, 60), 2, 2);
    const eng::RgbaImage changed = gltest::drawFrame(scene);
    EXPECT_EQ(renderer.getDrawCallCount(), 2u);
    EXPECT_TRUE(changed.pixels == gltest::drawFrameInFull(scene).pixels);
    gltest::drawFrame(scene);
    EXPECT_EQ(renderer.getDrawCallCount(), 3u) << "made anew";
    EXPECT_TRUE(gltest::drawFrame(scene).pixels == gltest::drawFrameInFull(scene).pixels);
}

// A quad that moves every frame under a stencil clip's dimming: once its
// changes start at the same command two frames running, what lies under it is
// kept in a base picture, and each frame copies the base into the changed
// place and draws the quad and the clip there. Pixels as drawing everything.
TEST_F(GLRendererTest, MovingQuadIsRedrawnOverACopyOfWhatLiesUnderItClipsIncluded) {
    eng::Texture* sky = gltest::texture(2, 2, {Rgba{0, 0, 128, 128}, RED, WHITE, Rgba{0, 100, 0, 200}});
    eng::Texture* red = gltest::texture(1, 1, {RED});
    float x = 100;
    auto scene = [&](eng::Renderer& r) {
        for (int i = 0; i < 3; ++i) gltest::quad(r, Rect(0, 0, 960, 540), WHITE, sky);
        gltest::quad(r, Rect(x, 100.25f, 50, 50), WHITE, red);
        r.beginStencil(true, 1.0f);   // dims all but a hole
        gltest::quad(r, Rect(120, 80, 100, 100), WHITE);
        r.beginClippedContent();
        gltest::quad(r, Rect(0, 0, 960, 540), Rgba{0, 0, 0, 128});
        r.endClip();
    };
    eng::GLRenderer& renderer = *gltest::renderer();
    gltest::drawFrame(scene);
    gltest::drawFrame(scene);   // the picture made
    std::vector<std::pair<float, eng::RgbaImage>> shown;
    for (int frame = 0; frame < 4; ++frame) {
        x += 10;   // drawn into from the clear colour; then the base made; then from the base twice
        shown.emplace_back(x, gltest::drawFrame(scene));
    }
    EXPECT_EQ(renderer.getDrawCallCount(), 6u) << "the copy, the quad, the stencil's clearing and shape, the dimming, "
                                                  "the picture";
    const double changed = 60.0 * 51, screen = 960.0 * 540;   // where it was and is, in whole pixels, in the hole
    EXPECT_NEAR(renderer.getFillLayers(), 1 + (4 * changed + 2500) / screen, 1e-6);
    for (const auto& [at, image] : shown) {
        x = at;
        EXPECT_TRUE(image.pixels == gltest::drawFrameInFull(scene).pixels) << "at " << at;
    }
}

TEST_F(GLRendererTest, CommandWithAnIndexPastItsVerticesIsDropped) {
    const eng::Vertex v[3] = {{{0, 0}, RED, {0, 0}}, {{500, 0}, RED, {0, 0}}, {{0, 500}, RED, {0, 0}}};
    const uint16_t bad[3] = {0, 1, 7};
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        eng::MeshDraw cmd;
        cmd.vertices = v;
        cmd.vertexCount = 3;
        cmd.indices = bad;
        cmd.indexCount = 3;
        r.drawTriangles(cmd);
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 50), BLACK, 1));
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), 0u);
}

// Gives null when the program cannot be created from the file, so callers must check the result
// before they draw with it.
eng::ProgramState* stateFromFile(const std::string& file) {
    eng::Program* program = eng::Program::createWithFragmentFile(file);
    return program ? eng::ProgramState::create(program) : nullptr;
}

TEST_F(GLRendererTest, GreyScaleShaderGivesEqualChannelsAndNormalShaderKeepsColours) {
    eng::ProgramState* grey = stateFromFile("Shaders/example_greyScale.fsh");
    eng::ProgramState* normal = stateFromFile("Shaders/example_normal.fsh");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(normal, nullptr);
    eng::Texture* colourful = gltest::texture(2, 1, {Rgba{220, 40, 10, 255}, Rgba{20, 200, 90, 255}});
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 200, 100), Rgba{255, 255, 255, 255}, colourful, grey);
        gltest::quad(r, Rect(300, 0, 200, 100), Rgba{255, 255, 255, 255}, colourful, normal);
    });
    for (float x : {20.0f, 180.0f}) {
        const Rgba g = gltest::pixel(image, x, 50);
        EXPECT_GT(g.r, 30) << "grey, not black";
        EXPECT_NEAR(g.r, g.g, 1);
        EXPECT_NEAR(g.g, g.b, 1);
    }
    EXPECT_TRUE(colorNear(gltest::pixel(image, 320, 50), Rgba{220, 40, 10, 255}, 3));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 480, 50), Rgba{20, 200, 90, 255}, 3));
}

TEST_F(GLRendererTest, ProgramStateUniformsReachTheShader) {
    const std::string fragment = R"(varying vec4 fragColor;
varying vec2 fragUv;
uniform sampler2D spriteTexture;
uniform sampler2D u_mask;
uniform float u_red;
uniform vec2 u_greenBlue;
uniform vec4 u_scale;
uniform int u_useMask;
void main() {
    vec4 mask = u_useMask == 1 ? texture2D(u_mask, fragUv) : vec4(1.0);
    gl_FragColor = vec4(u_red, u_greenBlue.x, u_greenBlue.y, 1.0) * u_scale * mask.a;
}
)";
    auto* state =
        eng::ProgramState::create(eng::Program::createWithSources(eng::Program::defaultVertexSource(), fragment));
    state->setUniformFloat("u_red", 1.0f);
    state->setUniformVec2("u_greenBlue", eng::Vec2(0.5f, 1.0f));
    state->setUniformVec4("u_scale", eng::RgbaF{0.5f, 1.0f, 0.25f, 1.0f});
    state->setUniformInt("u_useMask", 1);
    state->setUniformTexture("u_mask", gltest::texture(2, 1, {Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 255}}));
    state->setUniformFloat("u_notInTheShader", 3.0f);
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 200, 100), Rgba{255, 255, 255, 255}, gltest::texture(1, 1, {RED}), state);
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 20, 50), BLACK, 2)) << "mask texture, transparent half";
    EXPECT_TRUE(colorNear(gltest::pixel(image, 180, 50), Rgba{128, 128, 64, 255}, 3));
}

TEST_F(GLRendererTest, ShaderThatDoesNotCompileFallsBackToTheSpriteProgram) {
    auto* broken = eng::ProgramState::create(
        eng::Program::createWithSources(eng::Program::defaultVertexSource(), "void main() { this is not glsl }"));
    auto image =
        gltest::drawFrame([&](eng::Renderer& r) { gltest::quad(r, Rect(0, 0, 100, 100), RED, nullptr, broken); });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 50), RED, 2));
}

TEST_F(GLRendererTest, RebuildingProgramsRecompilesThemAndDrawsTheSame) {
    eng::Program* cached = eng::Program::createWithFragmentFile("Shaders/example_greyScale.fsh");
    eng::ProgramCache::getInstance().addProgram(cached, "test_grey");
    auto* grey = eng::ProgramState::create(cached);
    eng::Texture* tex = gltest::texture(1, 1, {Rgba{200, 100, 0, 255}});
    const auto draw = [&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 100, 100), Rgba{255, 255, 255, 255}, tex, grey);
    };
    auto before = gltest::drawFrame(draw);
    const uint32_t generation = cached->backendGeneration;

    gltest::renderer()->rebuildPrograms();
    EXPECT_NE(cached->backendGeneration, generation) << "cached programs are compiled again right away";
    auto after = gltest::drawFrame(draw);
    EXPECT_TRUE(colorNear(gltest::pixel(after, 50, 50), gltest::pixel(before, 50, 50), 0));
    EXPECT_GT(gltest::pixel(after, 50, 50).r, 50);
}

TEST_F(GLRendererTest, TexturesNobodyHoldsAreFreedAfterTheFrame) {
    eng::Texture* kept = gltest::texture(1, 1, {RED});
    kept->retain();
    eng::Texture* dropped = gltest::texture(1, 1, {RED});
    gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 10, 10), RED, kept);
        gltest::quad(r, Rect(0, 0, 10, 10), RED, dropped);
    });
    const std::size_t uploaded = gltest::renderer()->getTextures().size();
    eng::FrameReleasePool::current().drain();   // only the store still holds `dropped`
    gltest::drawFrame([](eng::Renderer&) {});
    EXPECT_EQ(gltest::renderer()->getTextures().size(), uploaded - 1);
    EXPECT_NE(kept->backendHandle, 0u);
    kept->release();
}

TEST_F(GLRendererTest, ChangedPixelsAreUploadedAgain) {
    eng::Texture* tex = gltest::texture(1, 1, {RED});
    gltest::drawFrame([&](eng::Renderer& r) { gltest::quad(r, Rect(0, 0, 100, 100), Rgba{255, 255, 255, 255}, tex); });
    tex->replacePixels({0, 0, 255, 255}, 1, 1);
    auto image = gltest::drawFrame([&](eng::Renderer& r) {
        gltest::quad(r, Rect(0, 0, 100, 100), Rgba{255, 255, 255, 255}, tex);
    });
    EXPECT_TRUE(colorNear(gltest::pixel(image, 50, 50), Rgba{0, 0, 255, 255}, 2));
}

TEST_F(GLRendererTest, CapturedFrameIsTheOneDrawnAfterArming) {
    // Arming comes before the frame it is meant for; the capture is collected later with
    // takeCapture.
    gltest::renderer()->captureNextFrame();
    gltest::drawFrame([](eng::Renderer& r) { gltest::quad(r, Rect(0, 0, 960, 540), RED); });
    // A later, empty frame. If the capture followed the latest frame, the sample below would be
    // black and not red.
    gltest::drawFrame([](eng::Renderer&) {});
    eng::RgbaImage captured;
    ASSERT_TRUE(gltest::renderer()->takeCapture(captured));
    EXPECT_TRUE(colorNear(gltest::pixel(captured, 480, 270), RED, 1));
    // Taking the capture uses it up, so a second call without arming again reports that there is
    // none.
    EXPECT_FALSE(gltest::renderer()->takeCapture(captured));
}

}   // namespace
