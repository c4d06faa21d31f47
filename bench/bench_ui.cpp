// The UI toolkit's costs: reading the city hub's layout, and one frame of the
// hub plus the login panel playing its opening animation, a radial progress
// timer and digit labels updated every frame (which must not allocate).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace eng;

namespace {

const char* HUB = "UI/ui_zhujiemian.json";
const char* LOGIN = "UI/ui_denglu.json";   // has an "Animation0"

void loadGameAssets() {
    FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSheet("UI/Icon/icon.plist", "UI/Icon/icon.png");
    frames.addSheet("UI/ShopIcon/shopIcon.plist", "UI/ShopIcon/shopIcon.png");
    frames.addSheet("StageIcon/stage.plist", "StageIcon/stage.png");
}

}   // namespace

static void BM_ReadHubLayout(benchmark::State& state) {
    Director::getInstance()->resetForTesting();
    loadGameAssets();
    const std::string text = FileUtils::getInstance().getStringFromFile(HUB);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::LayoutReader::createWidgetFromString(text, HUB));
        FrameReleasePool::current().drain();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadHubLayout)->Unit(benchmark::kMicrosecond);

// A running scene showing the hub's layout; null (and the benchmark skipped) when it does not load.
static ui::Widget* showHub(benchmark::State& state, Scene*& scene) {
    Director* director = Director::getInstance();
    director->resetForTesting();
    loadGameAssets();
    scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    ui::Widget* root = ui::LayoutReader::createWidget(HUB);
    if (!root) {
        state.SkipWithError("the hub layout does not load");
        return nullptr;
    }
    scene->addChild(root);
    return root;
}

static void BM_FrameOfAnimatedScreen(benchmark::State& state) {
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    ui::Widget* root = showHub(state, scene);
    if (!root) return;
    ui::Widget* panel = ui::LayoutReader::createWidget(LOGIN);
    if (!panel) {
        state.SkipWithError("the login layout does not load");
        return;
    }
    root->addChild(panel, 100);
    Sprite* picture = Sprite::create("UI/digits/white.png");
    ProgressTimer* skill = picture ? ProgressTimer::create(picture) : nullptr;
    if (!skill) {
        state.SkipWithError("no picture for the progress timer");
        return;
    }
    scene->addChild(skill);
    ui::DigitAtlasText* digits = ui::DigitAtlasText::create("0", "UI/digits/white.png", 14, 20, "0");
    if (digits) scene->addChild(digits);
    const char* texts[] = {"98<100", "99<100"};
    director->mainLoop();
    long frame = 0, starts = 0, startAllocations = 0;
    const long before = benchsupport::allocationCount();
    for (auto _ : state) {
        // Restart the animation now and then; its start is counted apart.
        if (frame % 100 == 0) {
            const long atStart = benchsupport::allocationCount();
            ui::playLayoutAnimation(panel, "Animation0");
            startAllocations += benchsupport::allocationCount() - atStart;
            ++starts;
        }
        skill->setPercentage(float(frame % 100));
        if (digits) digits->setString(texts[frame % 2]);
        director->mainLoop();
        ++frame;
    }
    state.counters["allocs/frame"] =
        double(benchsupport::allocationCount() - before - startAllocations) / double(state.iterations());
    state.counters["allocs/animation start"] = double(startAllocations) / double(starts);
    director->resetForTesting();
}
BENCHMARK(BM_FrameOfAnimatedScreen)->Unit(benchmark::kMicrosecond);

// A finger held down and dragged across the hub: one touch move per frame, which
// must not allocate either. The press and release are counted apart.
static void BM_FrameOfDragAcrossScreen(benchmark::State& state) {
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    ui::Widget* root = showHub(state, scene);
    if (!root) return;
    // A full-screen pad over the hub, with a handler as big as one bound to a
    // screen's member function (too big to sit inside a std::function).
    ui::Widget* pad = ui::Widget::create();
    pad->setAnchorPoint(Vec2(0, 0));
    pad->setContentSize(Size(960, 540));
    pad->setTouchEnabled(true);
    long moves = 0;
    pad->setTouchHandler([&moves, pad, scene](Ref*, ui::WidgetTouch type) {
        if (type == ui::WidgetTouch::MOVED && pad->getScene() == scene) ++moves;
    });
    root->addChild(pad, 1000);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    director->mainLoop();
    long frame = 0, presses = 0, pressAllocations = 0;
    const long before = benchsupport::allocationCount();
    for (auto _ : state) {
        const float x = 100 + float(frame % 100) * 7;
        if (frame % 100 == 0) {
            const long atPress = benchsupport::allocationCount();
            if (frame > 0) dispatcher->touchEnded(0, Vec2(x, 270));
            dispatcher->touchBegan(0, Vec2(x, 270));
            pressAllocations += benchsupport::allocationCount() - atPress;
            ++presses;
        } else {
            dispatcher->touchMoved(0, Vec2(x, 270));
        }
        director->mainLoop();
        ++frame;
    }
    dispatcher->touchEnded(0, Vec2(100, 270));
    state.counters["allocs/frame"] =
        double(benchsupport::allocationCount() - before - pressAllocations) / double(state.iterations());
    state.counters["allocs/press"] = double(pressAllocations) / double(presses);
    state.counters["moves handled/frame"] = double(moves) / double(state.iterations());
    director->resetForTesting();
}
BENCHMARK(BM_FrameOfDragAcrossScreen)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
