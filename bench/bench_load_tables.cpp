// Loading every table as the loading screen does (all but textures and
// skeletons), from the built asset tree, with progress read from the store.
// Tables only grow and progress is loaded for every record held, so only the
// first load is the real one: one iteration per process.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/FileUtils.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/data/CGameData.h"

namespace {

void BM_LoadAllTables(benchmark::State& state) {
    std::string scratch = (std::filesystem::temp_directory_path() / "bl-bench-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR});
    eng::FileUtils::getInstance().setWritablePath(scratch);
    eng::SettingsStore::resetForTesting();
    eng::SettingsStore::getInstance();   // opening the store is not table loading
    auto* data = CSingleton<CGameData>::getInstance();
    for (auto _ : state) {
        data->loadAll(CGameData::Art::SKIP);
    }
    eng::SettingsStore::resetForTesting();
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_LoadAllTables)->Iterations(1)->Unit(benchmark::kMillisecond);

}   // namespace

BENCHMARK_MAIN();
