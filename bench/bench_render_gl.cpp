// A busy screen drawn by the GL backend through the Director: 300 sprites cut
// from 3 sprite sheets, 20 TrueType labels and 10 skeleton-sized figures (8
// attachment quads each from one atlas page), 960 x 540. Reports the time per
// frame (rasterising included: glFinish) and the GL draw calls per frame, with
// the sprites grouped by sheet as screens build them, and fully interleaved.
// Runs on the display in DISPLAY, else on SDL's offscreen driver.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/sdl/GLRenderer.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace {

constexpr int SPRITES = 300, SHEETS = 3, LABELS = 20, FIGURES = 10, PARTS_PER_FIGURE = 8;

struct Window {
    eng::DesktopGLView* view = nullptr;
    eng::GLRenderer* renderer = nullptr;
};

Window& window() {
    static Window w = [] {
        Window made;
        made.view = eng::DesktopGLView::create("bench", 960, 540);
        if (!made.view) return made;
        made.view->retain();
        made.renderer = new eng::GLRenderer(made.view->isGLES());
        made.renderer->setViewport(960, 540, eng::Size(960, 540));
        return made;
    }();
    return w;
}

// A 512 x 512 sheet of 64 x 64 cells with soft (alpha-blended) edges.
eng::Texture2D* sheet(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(512 * 512 * 4);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const int cx = x % 64 - 32, cy = y % 64 - 32;
            const int d2 = cx * cx + cy * cy;
            const uint8_t a = d2 < 28 * 28 ? 255 : d2 < 32 * 32 ? 128 : 0;
            uint8_t* p = &rgba[(std::size_t(y) * 512 + x) * 4];
            p[0] = uint8_t(r * a / 255), p[1] = uint8_t(g * a / 255), p[2] = uint8_t(b * a / 255), p[3] = a;
        }
    }
    return eng::Texture2D::createWithPixels(std::move(rgba), 512, 512);
}

struct Lcg {
    uint32_t state = 12345;
    float next(float range) {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24) * range;
    }
};

eng::Scene* buildScene(bool interleaved, eng::SdlTextRasterizer& text) {
    eng::Scene* scene = eng::Scene::create();
    eng::Texture2D* sheets[SHEETS] = {sheet(230, 60, 40), sheet(40, 200, 80), sheet(60, 90, 230)};
    Lcg random;
    for (int i = 0; i < SPRITES; ++i) {
        const int s = interleaved ? i % SHEETS : i * SHEETS / SPRITES;
        const int cell = i % 64;
        auto* sprite = eng::Sprite::createWithTexture(sheets[s], eng::Rect(float(cell % 8) * 64, float(cell / 8) * 64, 64, 64));
        sprite->setPosition(random.next(960), random.next(540));
        sprite->setRotation(random.next(360));
        scene->addChild(sprite);
    }
    eng::Texture2D* atlas = sheet(200, 200, 200);
    for (int f = 0; f < FIGURES; ++f) {
        eng::Node* figure = eng::Node::create();
        figure->setPosition(60 + float(f) * 90, 120);
        for (int p = 0; p < PARTS_PER_FIGURE; ++p) {
            auto* part = eng::Sprite::createWithTexture(atlas, eng::Rect(float(p) * 64, 0, 64, 64));
            part->setPosition(float(p % 2) * 20, float(p) * 18);
            part->setScale(0.6f);
            part->setRotation(float(p) * 11);
            figure->addChild(part);
        }
        scene->addChild(figure);
    }
    eng::TextStyle style;
    style.fontFile = "fonts/Marker Felt.ttf";
    style.fontSize = 22;
    for (int l = 0; l < LABELS; ++l) {
        // What a TrueType label draws: its own texture of the rendered text, tinted.
        eng::TextBitmap bitmap = text.render("第" + std::to_string(l + 1) + "关 金币 " + std::to_string(1000 * l), style);
        auto* label = eng::Sprite::createWithTexture(
            eng::Texture2D::createWithPixels(std::move(bitmap.rgba), bitmap.width, bitmap.height));
        if (!label) continue;
        label->setPosition(120 + float(l % 4) * 240, 500 - float(l / 4) * 30);
        label->setColor(eng::Color3B{255, 230, 120});
        scene->addChild(label);
    }
    return scene;
}

void BM_BusyScreen(benchmark::State& state) {
    Window& w = window();
    if (!w.renderer) {
        state.SkipWithError("no GL window");
        return;
    }
    eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});
    eng::SdlTextRasterizer text;
    eng::Director* director = eng::Director::getInstance();
    director->resetForTesting();
    director->setOpenGLView(w.view);
    director->setRenderer(w.renderer);
    director->runWithScene(buildScene(state.range(0) != 0, text));
    director->mainLoop();   // first frame uploads the textures
    glFinish();
    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
    state.counters["draw_calls"] = double(w.renderer->getDrawCallCount());
    state.counters["triangles"] = double((SPRITES + LABELS + FIGURES * PARTS_PER_FIGURE) * 2);
    director->resetForTesting();
}
BENCHMARK(BM_BusyScreen)->ArgName("interleaved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
