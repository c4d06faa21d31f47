// The game's screens drawn by the GL backend through the Director, 960 x 540,
// after the loading scene's work (shared sheets loaded, every texture decoded
// and uploaded): the city hub without and with the tutorial overlay, a run
// of the first stage, and a heavier run-like scene (backdrop, 100 actors of
// the run's map elements walking in three interleaved lanes, buttons and
// counters). Each reports per frame
// (rasterising included: glFinish) the median and 99th percentile in ms, the
// draw calls, the first frame after the scene opened, and the fill-rate
// floor: the same triangles drawn again as one draw call in the same process;
// beside them the loading scene's tick (measured once, in the first benchmark).
// scripts/bench runs it with every core and with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CLoadingScene.h"
#include "app/CSingleton.h"
#include "app/GameClock.h"
#include "battle/GameBattleLayer.h"
#include "data/CPlayerGuideInfo.h"
#include "data/CStageInfo.h"
#include "data/CStageInfoManager.h"
#include "data/MapElementInfo.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/DigitAtlasLabel.h"
#include "engine/render/DrawBatcher.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/gl/GLRenderer.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/store/SettingsStore.h"
#include "hub/CMainScene.h"
#include "progress/CPlayerInfo.h"

namespace {

constexpr int W = 960, H = 540;
constexpr int ACTORS = 100;
constexpr float LANES[3] = {300, 200, 100};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Window {
    eng::DesktopGLView* view = nullptr;
    std::unique_ptr<eng::GLRenderer> renderer;
};

// The window, the renderer and everything the loading scene loads, made once.
Window& window() {
    static Window w = [] {
        Window made;
        made.view = eng::DesktopGLView::create("bench scenes", W, H);
        if (!made.view) return made;
        made.view->retain();
        made.view->setDesignSize(W, H, eng::ScreenFit::EXACT_FIT);
        made.renderer = std::make_unique<eng::GLRenderer>(made.view->isGLES());
        made.renderer->setViewport(W, H, eng::Size(W, H));
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setSearchPaths({BL_ASSET_DIR "/"});
        static std::string data = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bl-bench-scenes/";
        files.setWritablePath(data);
        eng::TextRasterizer::setInstance(std::make_unique<eng::SdlTextRasterizer>());
        eng::Director* director = eng::Director::getInstance();
        director->resetForTesting();
        director->setGLView(made.view);
        director->setRenderer(made.renderer.get());
        GameClock::startAt(*GameClock::parse("2026-12-06T10:30:00"));
        return made;
    }();
    return w;
}

// The loading scene's work, timed once: tables, skeletons and sheets read,
// every texture decoded (in parallel) and uploaded.
double loadingTickMs() {
    static const double ms = [] {
        const auto start = std::chrono::steady_clock::now();
        CLoadingScene::create()->Loading();
        return msSince(start);
    }();
    return ms;
}

// The shared window, the loading scene's work done (timed, as a counter);
// null and the benchmark skipped without a window.
Window* windowWithGameLoaded(benchmark::State& state) {
    Window& w = window();
    if (!w.renderer) {
        state.SkipWithError("no GL window");
        return nullptr;
    }
    state.counters["loading_tick_ms"] = loadingTickMs();
    return &w;
}

double frame(eng::Director* director) {
    const auto start = std::chrono::steady_clock::now();
    director->mainLoop();
    glFinish();
    return msSince(start);
}

double quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const std::size_t rank = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(rank), values.end());
    return values[rank];
}

// Keeps the triangles of one frame, to draw them again as one call.
class TriangleRecorder : public eng::Renderer {
public:
    std::vector<eng::Vertex> vertices;
    std::vector<uint16_t> indices;
    void drawTriangles(const eng::MeshDraw& cmd) override {
        if (!cmd.vertices || vertices.size() + cmd.vertexCount > eng::DrawBatcher::MAX_VERTICES) return;
        const auto base = uint16_t(vertices.size());
        vertices.insert(vertices.end(), cmd.vertices, cmd.vertices + cmd.vertexCount);
        for (std::size_t i = 0; i < cmd.indexCount; ++i) indices.push_back(uint16_t(base + cmd.indices[i]));
    }
};

// The floor: the scene's triangles of one frame, drawn as a single blended
// call of one texture. Timed in turns with the scene's frames, so that both
// see the same load on the machine.
class FillRateFloor {
public:
    FillRateFloor(eng::Scene* scene, const eng::Texture* texture) {
        recorder_.setVisibleArea(eng::Rect(0, 0, W, H));
        scene->visit(recorder_, eng::AffineTransform::identity(), true);
        all_.texture = texture;
        all_.vertices = recorder_.vertices.data();
        all_.vertexCount = recorder_.vertices.size();
        all_.indices = recorder_.indices.data();
        all_.indexCount = recorder_.indices.size();
    }
    double frame(Window& w) const {
        const auto start = std::chrono::steady_clock::now();
        w.renderer->beginFrame();
        w.renderer->drawTriangles(all_);
        w.renderer->endFrame();
        w.view->swapBuffers();
        glFinish();
        return msSince(start);
    }

private:
    TriangleRecorder recorder_;
    eng::MeshDraw all_;
};

// Makes the scene and decodes what it added (timed: the set-up tick), runs
// it: its first frame timed alone, then every benchmark iteration
// is one timed frame of the scene and one of its floor.
void measure(benchmark::State& state, Window& w, eng::Scene* (*makeScene)(), int framesBefore = 0) {
    eng::Director* director = eng::Director::getInstance();
    const auto setupStart = std::chrono::steady_clock::now();
    eng::Scene* scene = makeScene();
    eng::TextureCache::getInstance().prepareAll();   // as the loading scene does before switching
    state.counters["setup_ms"] = msSince(setupStart);
    director->replaceScene(scene);
    director->mainLoop();   // the switch
    const double first = frame(director);
    for (int i = 0; i < framesBefore; ++i) director->mainLoop();
    const std::size_t drawCalls = w.renderer->getDrawCallCount();
    const FillRateFloor floor(scene, eng::TextureCache::getInstance().addImage("Sheets/hub_0.png"));
    std::vector<double> times, floors;
    times.reserve(8192);
    floors.reserve(8192);
    for (auto _ : state) {
        times.push_back(frame(director));
        floors.push_back(floor.frame(w));
    }
    const double median = quantile(times, 0.5), floorMedian = quantile(floors, 0.5);
    state.counters["draw_calls"] = double(drawCalls);
    state.counters["frame_ms_median"] = median;
    state.counters["frame_ms_p99"] = quantile(times, 0.99);
    state.counters["first_frame_ms"] = first;
    state.counters["floor_ms"] = floorMedian;
    state.counters["x_floor"] = floorMedian > 0 ? median / floorMedian : 0;
    director->replaceScene(eng::Scene::create());
    director->mainLoop();
}

void BM_Hub(benchmark::State& state) {
    Window* w = windowWithGameLoaded(state);
    if (!w) return;
    // Today's login reward claimed (no panel); the tutorial at its first step, or done.
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setInt("MRday", 6);
    store->setInt("MRmonth", 11);
    store->setInt("MRlogNumber", 1);
    store->setInt("playerGuideNum", state.range(0) ? 0 : 101);
    CSingleton<CPlayerGuideInfo>::getInstance()->load();
    CSingleton<CPlayerInfo>::getInstance()->load();
    measure(state, *w, &CMainScene::createScene);
}
BENCHMARK(BM_Hub)->ArgName("overlay")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A run of the first stage, measured from its third second on (actors about),
// with nobody at the controls.
eng::Scene* firstStageRun() {
    srand48(7);
    CSingleton<CPlayerInfo>::getInstance()->load();
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
    CSingleton<CStageInfo>::getInstance()->setClickStage(0);
    return GameBattleLayer::createScene();
}

void BM_Run(benchmark::State& state) {
    Window* w = windowWithGameLoaded(state);
    if (!w) return;
    measure(state, *w, &firstStageRun, 150);
}
BENCHMARK(BM_Run)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A heavier run: the map's backdrop, 100 actors of
// the map-element table walking in three lanes (z by lane, so kinds interleave
// in drawing order), the attack and summon buttons and the counters.
eng::Scene* runLikeScene() {
    eng::Scene* scene = eng::Scene::create();
    eng::SpriteFrameCache::getInstance().addSheet("BackGround/map0.plist");
    for (const char* part : {"0.png", "1.png"}) {
        if (eng::Sprite* layer = eng::Sprite::createWithFrameName(part)) {
            layer->setAnchorPoint(eng::Vec2(0, 0));
            scene->addChild(layer, -10);
        }
    }
    CSingleton<CStageInfoManager>::getInstance()->LoadMapElementInfo();
    const auto elements = CSingleton<MapElementInfo>::getInstance()->getAllMapElement();
    for (int i = 0; i < ACTORS && !elements.empty(); ++i) {
        const _MapElement* e = elements[std::size_t(i * 7) % elements.size()];
        auto* actor = eng::AnimatedSkeleton::createWithFile("MapElement/" + e->skeleton, "MapElement/" + e->atlas, 0.6f);
        const int lane = i % 3;
        actor->setPosition(20 + float(i * 37 % 940), LANES[lane] - 20);
        if (!actor->startAnimation(0, "Walk", true)) actor->startAnimation(0, "action1", true);
        scene->addChild(actor, lane);
    }
    struct Picture {
        const char* file;
        float x, y;
    };
    for (const Picture& p : {Picture{"Image/atkB.png", 880, 80}, Picture{"Image/summonButton.png", 780, 60},
                             Picture{"UI/widget/icon_pause.png", 920, 500}, Picture{"UI/widget/bar_bg.png", 150, 510},
                             Picture{"UI/widget/bar_hp.png", 150, 510}, Picture{"UI/widget/icon_coin.png", 330, 510}}) {
        if (eng::Sprite* s = eng::Sprite::create(p.file)) {
            s->setPosition(p.x, p.y);
            scene->addChild(s, 10);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (auto* digits = eng::DigitAtlasLabel::create("12345", "UI/digits/white.png", 20, 28, '0')) {
            digits->setPosition(420 + float(k) * 150, 510);
            scene->addChild(digits, 10);
        }
    }
    if (auto* label = eng::Label::createWithFont("第1关", "fonts/Marker Felt.ttf", 22)) {
        label->setPosition(480, 470);
        scene->addChild(label, 10);
    }
    return scene;
}

void BM_RunLikeScene(benchmark::State& state) {
    Window* w = windowWithGameLoaded(state);
    if (!w) return;
    measure(state, *w, &runLikeScene);
}
BENCHMARK(BM_RunLikeScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
