// The game's screens drawn by the GL backend through the Director, 960 x 540,
// after the loading scene's work (shared sheets loaded, every texture decoded
// and uploaded): the city hub without and with the tutorial overlay, its
// pop-ups (stage map, battle preparation over it, hero altar, bank, lottery),
// a run of the first stage and its result screen, a boss fight, the endless
// run at 3,000 m, and a heavier run-like scene (backdrop, 100 actors of the
// run's map elements walking in three interleaved lanes, buttons and counters). Each reports per frame
// (rasterising included: glFinish) the median and 99th percentile in ms, the
// draw calls and fill (screen layers painted, the renderer's own count), the
// first frame after the scene opened, and beside them the floor: one
// full-screen layer and the pop-ups' own area (popup_layers: the screen
// pixels their draws cover, each once) drawn in turns with the frames in the
// same process (x_floor = median over the floor's median); and the loading
// scene's tick (measured once, in the first benchmark).
// BL_BENCH_WINDOW=WxH opens a window of that size (960x540 else): in a window
// larger than the design, each scene first plays 12 s with the automatic
// render scale, which goes on choosing while it is measured (render_scale:
// the scale it drew at last).
// scripts/bench runs it with every core and with LP_NUM_THREADS=2.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Quantile.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/nodes/DigitAtlasLabel.h"
#include "engine/nodes/Label.h"
#include "engine/render/DrawBatcher.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "platform/host/AutoRenderScale.h"
#include "src/app/CSingleton.h"
#include "src/app/GameClock.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/RunView.h"
#include "src/data/CStageInfo.h"
#include "src/data/CStageInfoManager.h"
#include "src/data/MapElementInfo.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/CScreenLayer.h"
#include "src/startup/CLoadingScene.h"
#include "tests/game/support/GameScreens.h"

namespace {

constexpr int W = 960, H = 540;   // the design
constexpr int ACTORS = 100;
constexpr int RENDER_SCALE_SETTLING_FRAMES = 600;
constexpr float LANES[3] = {300, 200, 100};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Window {
    eng::DesktopGLView* view = nullptr;
    std::unique_ptr<eng::GLRenderer> renderer;
    int wide = W, high = H;   // the window's pixels
};

// The window, the renderer and everything the loading scene loads, made once.
Window& window() {
    static Window w = [] {
        Window made;
        if (const char* size = std::getenv("BL_BENCH_WINDOW")) {
            if (std::sscanf(size, "%dx%d", &made.wide, &made.high) != 2 || made.wide < W || made.high < H) {
                std::fprintf(stderr, "BL_BENCH_WINDOW=%s is no WIDTHxHEIGHT of %dx%d or more: %dx%d\n", size, W, H, W,
                             H);
                made.wide = W;
                made.high = H;
            }
        }
        made.view = eng::DesktopGLView::create("bench scenes", made.wide, made.high);
        if (!made.view) return made;
        made.view->retain();
        made.view->setDesignSize(W, H, eng::ScreenFit::EXACT_FIT);
        made.view->getDrawableSize(made.wide, made.high);
        made.renderer = std::make_unique<eng::GLRenderer>(made.view->isGLES());
        made.renderer->setViewport(made.wide, made.high, eng::Size(W, H));
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setSearchPaths({BL_ASSET_DIR "/"});
        static std::string data =
            std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bl-bench-scenes/";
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

// The floor: one full-screen layer of a blended picture, the least a frame
// that shows a whole screen can cost, and as many pixels more as the pop-ups
// over it cover (a band across the top); timed in turns with the scene's
// frames, so that both see the same load on the machine. It has a renderer
// (and a picture) of its own on the same GL context, so that the scene's
// renderer sees its frames follow each other as in the game (its still picture).
class FillRateFloor {
public:
    FillRateFloor(Window& w, double popupPixels) : renderer_(w.view->isGLES()) {
        renderer_.setViewport(w.wide, w.high, eng::Size(W, H));
        renderer_.setDrawsEverything(true);   // its frames never change: a still picture would draw one layer
        std::vector<uint8_t> pixels(64 * 64 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % 4 == 3 ? 200 : (i * 7) % 200);
        texture_ = eng::Texture::createWithPixels(std::move(pixels), 64, 64);
        texture_->retain();
        setQuad(layer_, H);
        setQuad(band_, float(std::min(double(H), popupPixels / W)));
    }
    ~FillRateFloor() { texture_->release(); }
    FillRateFloor(const FillRateFloor&) = delete;
    FillRateFloor& operator=(const FillRateFloor&) = delete;

    double frame(Window& w) {
        const auto start = std::chrono::steady_clock::now();
        renderer_.beginFrame();
        renderer_.drawQuad(texture_, nullptr, eng::BlendMode::ALPHA_PREMULTIPLIED, layer_);
        if (band_[3].pos.y > band_[0].pos.y) {
            renderer_.drawQuad(texture_, nullptr, eng::BlendMode::ALPHA_PREMULTIPLIED, band_);
        }
        renderer_.endFrame();
        w.view->swapBuffers();
        glFinish();
        return msSince(start);
    }

private:
    // The screen's width, `high` down from its top.
    static void setQuad(eng::Vertex quad[4], float high) {
        const eng::Rgba white{255, 255, 255, 255};
        quad[0] = {{0, H - high}, white, {0, 1}};
        quad[1] = {{float(W), H - high}, white, {1, 1}};
        quad[2] = {{0, float(H)}, white, {0, 0}};
        quad[3] = {{float(W), float(H)}, white, {1, 0}};
    }

    eng::GLRenderer renderer_;
    eng::Vertex layer_[4], band_[4];
    eng::Texture* texture_ = nullptr;
};

// Marks the screen's pixels that draws' bounds cover, each pixel once.
class CoverageRenderer : public eng::Renderer {
public:
    CoverageRenderer() : covered_(std::size_t(W) * H) {}
    void drawTriangles(const eng::MeshDraw& cmd) override {
        ++drawCommands_;
        if (!cmd.vertices || cmd.vertexCount == 0) return;
        const eng::Rect b = eng::DrawBatcher::boundsOf(cmd).intersection(eng::Rect(0, 0, W, H));
        const int x0 = int(std::floor(b.getMinX())), x1 = int(std::ceil(b.getMaxX()));
        for (int y = int(std::floor(b.getMinY())); y < int(std::ceil(b.getMaxY())); ++y) {
            std::fill(covered_.begin() + y * W + x0, covered_.begin() + y * W + x1, uint8_t(1));
        }
    }
    double pixels() const { return double(std::count(covered_.begin(), covered_.end(), uint8_t(1))); }

private:
    std::vector<uint8_t> covered_;
};

// The screens over the scene's own (the outermost ones inside it), drawn
// alone: the pixels they cover.
double popupPixels(eng::Scene* scene) {
    CoverageRenderer coverage;
    coverage.beginFrame();
    auto drawPopups = [&coverage](eng::Node* node, auto& self) -> void {
        for (eng::Node* child : node->getChildren()) {
            if (!child->isVisible()) continue;
            if (dynamic_cast<CScreenLayer*>(child)) {
                child->visit(coverage, node->getNodeToWorldTransform(), true);
            } else {
                self(child, self);
            }
        }
    };
    for (eng::Node* screen : scene->getChildren()) {
        if (dynamic_cast<CScreenLayer*>(screen)) drawPopups(screen, drawPopups);
    }
    coverage.endFrame();
    return coverage.pixels();
}

// Makes the scene and decodes what it added (timed: the set-up tick), runs
// it: its first frame timed alone, then `framesBefore` frames and `settle`
// (which may step frames of its own), then every benchmark iteration is one
// timed frame of the scene and one of the floor. Draw calls and fill (in
// screen layers, the renderer's own count) are the medians of the frames.
void measure(benchmark::State& state, Window& w, eng::Scene* (*makeScene)(), int framesBefore = 0,
             void (*settle)(eng::Scene*) = nullptr) {
    eng::Director* director = eng::Director::getInstance();
    const auto setupStart = std::chrono::steady_clock::now();
    eng::Scene* scene = makeScene();
    eng::TextureCache::getInstance().prepareAll();   // as the loading scene does before switching
    state.counters["setup_ms"] = msSince(setupStart);
    director->replaceScene(scene);
    director->mainLoop();   // the switch
    const double first = frame(director);
    for (int i = 0; i < framesBefore; ++i) director->mainLoop();
    if (settle) settle(scene);
    AutoRenderScale renderScale;
    renderScale.setLowest(w.renderer->getLowestRenderScale());
    const bool scaled = w.renderer->getLowestRenderScale() < 1;
    for (int i = 0; scaled && i < RENDER_SCALE_SETTLING_FRAMES; ++i) {
        w.renderer->setRenderScale(renderScale.addFrame(frame(director)));
    }
    const double popup = popupPixels(scene);
    FillRateFloor floor(w, popup);
    std::vector<double> times, floors, calls, fills;
    for (auto* v : {&times, &floors, &calls, &fills}) v->reserve(8192);
    for (auto _ : state) {
        times.push_back(frame(director));
        if (scaled) w.renderer->setRenderScale(renderScale.addFrame(times.back()));
        calls.push_back(double(w.renderer->getDrawCallCount()));
        fills.push_back(w.renderer->getFillLayers());
        floors.push_back(floor.frame(w));
    }
    const double median = eng::quantile(times, 0.5), floorMedian = eng::quantile(floors, 0.5);
    state.counters["draw_calls"] = eng::quantile(calls, 0.5);
    state.counters["fill_layers"] = eng::quantile(fills, 0.5);
    state.counters["frame_ms_median"] = median;
    state.counters["frame_ms_p99"] = eng::quantile(times, 0.99);
    state.counters["first_frame_ms"] = first;
    state.counters["floor_ms"] = floorMedian;
    state.counters["x_floor"] = floorMedian > 0 ? median / floorMedian : 0;
    state.counters["popup_layers"] = popup / (double(W) * H);
    state.counters["render_scale"] = w.renderer->getRenderScale();
    w.renderer->setRenderScale(1);
    director->replaceScene(eng::Scene::create());
    director->mainLoop();
}

// Every screen the player spends time on (the hub, its pop-ups, a run and its
// result), after its opening animations.
template <gamescreens::Screen S>
eng::Scene* screenScene() {
    return gamescreens::makeScreen(S);
}

void BM_Screen(benchmark::State& state) {
    Window* w = windowWithGameLoaded(state);
    if (!w) return;
    const gamescreens::ScreenCase& c = gamescreens::ALL[std::size_t(state.range(0))];
    state.SetLabel(c.name);
    static eng::Scene* (*const MAKERS[])() = {
        &screenScene<gamescreens::Screen::HUB>,       &screenScene<gamescreens::Screen::HUB_TUTORIAL>,
        &screenScene<gamescreens::Screen::STAGE_MAP>, &screenScene<gamescreens::Screen::PREPARATION>,
        &screenScene<gamescreens::Screen::ALTAR>,     &screenScene<gamescreens::Screen::BANK>,
        &screenScene<gamescreens::Screen::LOTTERY>,   &screenScene<gamescreens::Screen::RUN>,
        &screenScene<gamescreens::Screen::RESULT>};
    measure(state, *w, MAKERS[std::size_t(c.screen)], c.framesBefore);
}
BENCHMARK(BM_Screen)
    ->ArgName("screen")
    ->DenseRange(0, int(std::size(gamescreens::ALL)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A run of the stage (or the endless run) with nobody at the controls.
template <int STAGE, bool ENDLESS>
eng::Scene* runScene() {
    srand48(7);
    gamescreens::setHubProgress(false);
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(ENDLESS);
    CSingleton<CStageInfo>::getInstance()->setClickStage(STAGE);
    return GameBattleLayer::createScene();
}

// The run come `distance` metres (or to its boss, at -1) with a hero that cannot die, then 3 s on.
template <int DISTANCE>
void runFrom(eng::Scene* scene) {
    auto* run = dynamic_cast<GameBattleLayer*>(scene->getChildByTag(0));
    if (!run) return;
    const int bossDistance =
        RunView(*run).coreState().stageInfo ? RunView(*run).coreState().stageInfo->distance - 1 : 0;
    run->setUpForTest({.distance = DISTANCE < 0 ? bossDistance : DISTANCE, .heroHp = 1e9f});
    for (int i = 0; i < 150; ++i) eng::Director::getInstance()->mainLoop();
    if (DISTANCE < 0 && !RunView(*run).bossState().bossActive)
        std::fprintf(stderr, "bench_scenes_gl: the boss did not come\n");
}

// Stage 2's boss fight, 3 s after the boss came at the stage's distance.
void BM_BossFight(benchmark::State& state) {
    Window* w = windowWithGameLoaded(state);
    if (!w) return;
    measure(state, *w, &runScene<2, false>, 60, &runFrom<-1>);
}
BENCHMARK(BM_BossFight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_EndlessAt3000m(benchmark::State& state) {
    Window* w = windowWithGameLoaded(state);
    if (!w) return;
    measure(state, *w, &runScene<0, true>, 60, &runFrom<3000>);
}
BENCHMARK(BM_EndlessAt3000m)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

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
        auto* actor =
            eng::AnimatedSkeleton::createWithFile("MapElement/" + e->skeleton, "MapElement/" + e->atlas, 0.6f);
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

}   // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
