// One frame of the Director with 1,000 nodes, each running
// RepeatForever(Sequence(MoveBy, Delay, CallBack)).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

using namespace eng;

// Steps the Director over a scene of state.range(0) nodes, each made by `make`
// and given its work by `dress`, and reports the heap allocations per frame.
template <class Make, class Dress>
static void measureFrames(benchmark::State& state, Make make, Dress dress) {
    Director* director = Director::getInstance();
    director->resetForTesting();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    for (int i = 0; i < state.range(0); ++i) {
        auto* n = make();
        scene->addChild(n);
        dress(n);
    }
    director->mainLoop();
    const long before = benchsupport::allocationCount();
    for (auto _ : state) director->mainLoop();
    state.counters["allocs/frame"] = double(benchsupport::allocationCount() - before) / double(state.iterations());
    director->resetForTesting();
}

static void BM_FrameWithThousandActionNodes(benchmark::State& state) {
    long calls = 0;
    measureFrames(
        state, [] { return Node::create(); },
        [&calls](Node* n) {
            n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), Delay::create(0.1f),
                                                                CallBack::create([&calls] { ++calls; }))));
        });
    state.counters["callbacks"] = double(calls);
}
BENCHMARK(BM_FrameWithThousandActionNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A node with a tenth-of-a-second timer of its own.
struct Ticker : Node {
    long ticks = 0;
    void tick(float) { ++ticks; }
};

static void BM_FrameWithThousandTimers(benchmark::State& state) {
    measureFrames(
        state,
        [] {
            auto* ticker = new Ticker();
            ticker->autorelease();
            return ticker;
        },
        [](Ticker* n) { n->schedule(&Ticker::tick, 0.1f); });
}
BENCHMARK(BM_FrameWithThousandTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
