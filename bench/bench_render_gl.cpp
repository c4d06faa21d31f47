// A busy screen drawn by the GL backend through the Director: 300 sprites cut
// from the game's 3 sprite sheets, 20 TrueType labels and 10 walking skeletons
// (5 kinds, 2 of each), 960 x 540. Reports the time per frame (rasterising
// included: glFinish) and the GL draw calls per frame, with the sprites grouped
// by sheet as screens build them, and fully interleaved.
// Runs on the display in DISPLAY, else on SDL's offscreen driver.
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/skeleton/AnimatedSkeleton.h"

namespace {

constexpr int SPRITES = 300, SHEETS = 3, LABELS = 20, SKELETONS = 10;
const char* const SHEET_FILES[SHEETS] = {"UI/Icon/icon.plist", "UI/ShopIcon/shopIcon.plist", "StageIcon/stage.plist"};
const char* const SKELETON_KINDS[] = {"dixuelingzhu", "hanzhu", "baihu", "bingnv", "kulou"};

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

// Frame names of a sprite sheet, in file order.
std::vector<std::string> frameNames(const std::string& plist) {
    const std::string text = eng::FileUtils::getInstance().getStringFromFile(plist);
    std::vector<std::string> names;
    static const std::regex key("<key>([^<]+\\.png)</key>\\s*<dict>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
    }
    return names;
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
    std::vector<std::string> frames[SHEETS];
    for (int s = 0; s < SHEETS; ++s) {
        eng::SpriteFrameCache::getInstance().addSheet(SHEET_FILES[s]);
        frames[s] = frameNames(SHEET_FILES[s]);
    }
    Lcg random;
    for (int i = 0; i < SPRITES; ++i) {
        const int s = interleaved ? i % SHEETS : i * SHEETS / SPRITES;
        if (frames[s].empty()) continue;
        auto* sprite = eng::Sprite::createWithFrameName(frames[s][std::size_t(i) % frames[s].size()]);
        if (!sprite) continue;
        sprite->setPosition(random.next(960), random.next(540));
        sprite->setRotation(random.next(360));
        scene->addChild(sprite);
    }
    for (int k = 0; k < SKELETONS; ++k) {
        const std::string kind = SKELETON_KINDS[k % 5];
        auto* skeleton = eng::AnimatedSkeleton::createWithFile("MapElement/" + kind + "/skeleton.json",
                                                               "MapElement/" + kind + "/" + kind + ".atlas", 0.6f);
        skeleton->setPosition(60 + float(k) * 90, 60);
        skeleton->startAnimation(0, "Walk", true);
        scene->addChild(skeleton);
    }
    eng::TextStyle style;
    style.fontFile = "fonts/Marker Felt.ttf";
    style.fontSize = 22;
    for (int l = 0; l < LABELS; ++l) {
        // What a TrueType label draws: its own texture of the rendered text, tinted.
        eng::TextBitmap bitmap =
            text.render("第" + std::to_string(l + 1) + "关 金币 " + std::to_string(1000 * l), style);
        auto* label = eng::Sprite::createWithTexture(
            eng::Texture::createWithPixels(std::move(bitmap.rgba), bitmap.width, bitmap.height));
        if (!label) continue;
        label->setPosition(120 + float(l % 4) * 240, 500 - float(l / 4) * 30);
        label->setColor(eng::Rgb{255, 230, 120});
        scene->addChild(label);
    }
    return scene;
}

// Runs the scene, lets its first frame upload the textures, then times whole
// frames (the GL work finished) and reports the draw calls of the last one.
void timeFrames(benchmark::State& state, Window& w, eng::Scene* scene) {
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop();
    glFinish();
    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
    state.counters["draw_calls"] = double(w.renderer->getDrawCallCount());
    director->resetForTesting();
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
    director->setGLView(w.view);
    director->setRenderer(w.renderer);
    timeFrames(state, w, buildScene(state.range(0) != 0, text));
}
BENCHMARK(BM_BusyScreen)->ArgName("interleaved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The tutorial overlay's shape: a full-screen veil with a round hole, over a backdrop.
void BM_ClippedOverlay(benchmark::State& state) {
    Window& w = window();
    if (!w.renderer) {
        state.SkipWithError("no GL window");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    director->resetForTesting();
    director->setGLView(w.view);
    director->setRenderer(w.renderer);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create(eng::Rgba{60, 120, 200, 255}));
    for (int i = 0; i < state.range(0); ++i) {
        eng::DrawNode* hole = eng::DrawNode::create();
        hole->drawSolidCircle(eng::Vec2(200 + float(i) * 150, 270), 80, 0, 48, eng::RgbaF{1, 1, 1, 1});
        eng::ClippingNode* clip = eng::ClippingNode::create(hole);
        clip->setInverted(true);
        clip->addChild(eng::ColorLayer::create(eng::Rgba{0, 0, 0, 160}));
        scene->addChild(clip);
    }
    timeFrames(state, w, scene);
}
BENCHMARK(BM_ClippedOverlay)->ArgName("clips")->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
