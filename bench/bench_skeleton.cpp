// Per-frame cost of skeletal animation: 100 skeletons of 20 bones, each
// looping a walk that keys every bone, advanced one 0.02 s frame at a time
// (tracks, events, pose, world transforms), and drawn into a counting renderer.
// "allocs_per_frame" counts heap allocations inside the timed loop.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimatedSkeleton.h"

namespace {

constexpr int SKELETONS = 100;
constexpr int BONES = 20;

// Builds the skeleton's JSON by growing four lists side by side, one entry per bone, and splicing
// them into the outer object at the end. A slot, its skin entry and its timeline are all keyed by
// the same bone name, so the lists must cover the same bones.
std::string walkSkeleton() {
    std::ostringstream bones, slots, skin, timelines;
    bones << R"({"name": "b0"})";
    // The parent index (i - 1) / 2 makes a binary tree: b1 and b2 hang from b0, b19 from b9. A
    // parent is thus listed before its children.
    for (int i = 1; i < BONES; ++i)
        bones << R"(, {"name": "b)" << i << R"(", "parent": "b)" << (i - 1) / 2
              << R"(", "x": 10, "y": 4, "rotation": 5})";
    for (int i = 0; i < BONES; ++i) {
        const char* comma = i ? ", " : "";
        slots << comma << R"({"name": "b)" << i << R"(", "bone": "b)" << i << R"(", "attachment": "part"})";
        skin << comma << R"("b)" << i << R"(": {"part": {"width": 8, "height": 8}})";
        // The first and last keys hold equal values, so the pose does not jump when the walk
        // loops.
        timelines << comma << R"("b)" << i << R"(": {
            "rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 20}, {"time": 0.5, "angle": -20}, {"time": 1, "angle": 0}],
            "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 2, "y": 3}, {"time": 1, "x": 0, "y": 0}]})";
    }
    std::ostringstream json;
    json << R"({"bones": [)" << bones.str() << R"(], "slots": [)" << slots.str() << R"(], "skins": {"default": {)"
         << skin.str() << R"(}}, "events": {"step": {}}, "animations": {"Walk": {"bones": {)" << timelines.str()
         << R"(}, "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step"}]}}})";
    return json.str();
}

// Just the PNG signature and header: enough for the texture's size in headless runs.
void writePngHeader(const std::filesystem::path& file, uint32_t width, uint32_t height) {
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // PNG stores its integers most significant byte first, so 64 goes out as 0, 0, 0, 64.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out.put(char((v >> shift) & 0xff));
    const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};   // RGBA8, then a CRC nobody checks here
    out.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

void runSkeletons(benchmark::State& state, bool draw) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "bl-bench-skeleton";
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(dir / "walk.json") << walkSkeleton();
    std::ofstream(dir / "walk.atlas") << "walk.png\nsize: 64,64\npart\n  xy: 0, 0\n  size: 8, 8\n";
    writePngHeader(dir / "walk.png", 64, 64);
    eng::FileUtils::getInstance().setSearchPaths({dir.string() + "/"});

    std::vector<eng::AnimatedSkeleton*> nodes;
    long events = 0;
    for (int i = 0; i < SKELETONS; ++i) {
        auto* node = eng::AnimatedSkeleton::createWithFile("walk.json", "walk.atlas");
        // The vector holds bare pointers, so this reference keeps each node alive through the pool
        // drain until the matching release at the end.
        node->retain();
        node->onAnimationEvent([&events](eng::TrackAnimation*, const eng::SkeletonEvent&) { ++events; });
        // Speeds run from 1 to 1.99, so the skeletons drift apart instead of crossing the same
        // keys and events in the same frame.
        node->startAnimation(0, "Walk", true)->setTimeScale(1 + 0.01f * i);
        nodes.push_back(node);
    }
    eng::FrameReleasePool::current().drain();
    eng::Renderer renderer;
    // 100 updates of 0.02 s take the slowest skeleton through its one-second walk twice, so what
    // is allocated on first use falls before the count starts.
    for (int warm = 0; warm < 100; ++warm)
        for (auto* node : nodes) node->update(0.02f);

    long allocationsBefore = benchsupport::allocationCount();
    for (auto _ : state) {
        // Begun even when nothing is drawn, so the two benchmarks differ only by the visits.
        renderer.beginFrame();
        for (auto* node : nodes) node->update(0.02f);
        if (draw)
            for (auto* node : nodes) node->visit(renderer, eng::AffineTransform::identity(), true);
    }
    // Taken before the counters are filled in, since adding those can allocate too.
    long allocations = benchsupport::allocationCount() - allocationsBefore;

    // The rate is skeleton updates per second, and inverting it gives seconds per skeleton: 1000
    // frames in 0.1 s are 100000 updates, or 0.000001 s each.
    state.counters["ns_per_skeleton"] = benchmark::Counter(double(state.iterations()) * SKELETONS,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["quads_per_frame"] = double(renderer.getDrawCommandCount());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    benchmark::DoNotOptimize(events);
    for (auto* node : nodes) node->release();
    std::filesystem::remove_all(dir);
}
void BM_UpdateSkeletons(benchmark::State& state) {
    runSkeletons(state, false);
}
void BM_UpdateAndDrawSkeletons(benchmark::State& state) {
    runSkeletons(state, true);
}
BENCHMARK(BM_UpdateSkeletons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndDrawSkeletons)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
