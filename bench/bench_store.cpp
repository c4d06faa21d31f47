// Durable writes of the settings store: one flushed value, and 100 values in one commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/UserDefault.h"

using eng::UserDefault;

namespace {

std::string freshStore() {
    char tmpl[] = "/tmp/bl-bench-store-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    UserDefault::resetForTesting();
    UserDefault::getInstance()->open(dir + "/UserDefault.sqlite");
    return dir;
}

}  // namespace

static void BM_OneFlushedWrite(benchmark::State& state) {
    const std::string dir = freshStore();
    UserDefault* s = UserDefault::getInstance();
    int i = 0;
    for (auto _ : state) {
        s->setIntegerForKey("money", ++i);
        s->flush();
    }
    UserDefault::resetForTesting();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OneFlushedWrite)->Unit(benchmark::kMicrosecond);

static void BM_HundredWritesOneCommit(benchmark::State& state) {
    const std::string dir = freshStore();
    UserDefault* s = UserDefault::getInstance();
    char key[16];
    int i = 0;
    for (auto _ : state) {
        ++i;
        for (int k = 0; k < 100; ++k) {
            std::snprintf(key, sizeof key, "key%d", k);
            s->setIntegerForKey(key, i);
        }
        s->flush();
    }
    UserDefault::resetForTesting();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HundredWritesOneCommit)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
