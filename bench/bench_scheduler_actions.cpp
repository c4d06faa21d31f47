// One frame of the Director with 1,000 nodes, each running
// RepeatForever(Sequence(MoveBy, DelayTime, CallFunc)).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

using namespace eng;

// Counts heap allocations, to show the frame loop makes none. (GCC cannot see
// that this new and delete are a pair.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_FrameWithThousandActionNodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->resetForTesting();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    long calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.1f),
                                                            CallFunc::create([&calls] { ++calls; }))));
    }
    director->mainLoop();
    const long before = g_allocations;
    for (auto _ : state) director->mainLoop();
    state.counters["callbacks"] = double(calls);
    state.counters["allocs/frame"] = double(g_allocations - before) / double(state.iterations());
    director->resetForTesting();
}
BENCHMARK(BM_FrameWithThousandActionNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_FrameWithThousandTimers(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->resetForTesting();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    long calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->schedule([&calls](float) { ++calls; }, 0.1f, "tick");
    }
    director->mainLoop();
    const long before = g_allocations;
    for (auto _ : state) director->mainLoop();
    state.counters["allocs/frame"] = double(g_allocations - before) / double(state.iterations());
    director->resetForTesting();
}
BENCHMARK(BM_FrameWithThousandTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
