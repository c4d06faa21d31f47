// Durable writes of the settings store: one flushed value (in a small and a
// large store: a commit costs what changed), and 100 values in one commit,
// beside the floor: SQLite writing one key with the store's own journal
// settings (WAL, synchronous=FULL) and nothing else around it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/store/SettingsStore.h"

using eng::SettingsStore;

namespace {

std::string freshStore() {
    char tmpl[] = "/tmp/bl-bench-store-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    SettingsStore::resetForTesting();
    SettingsStore::getInstance()->open(dir + "/progress.sqlite");
    return dir;
}

// One value written and flushed per iteration into a fresh store that already
// holds `keys` other values; the store is closed and removed afterwards.
void measureOneFlushedWrite(benchmark::State& state, int keys) {
    const std::string dir = freshStore();
    SettingsStore* s = SettingsStore::getInstance();
    char key[16];
    for (int k = 0; k < keys; ++k) {
        std::snprintf(key, sizeof key, "hero%d", k);
        s->setInt(key, k);
    }
    s->commit();
    int i = 0;
    for (auto _ : state) {
        s->setInt("money", ++i);
        s->commit();
    }
    SettingsStore::resetForTesting();
    std::filesystem::remove_all(dir);
}

}   // namespace

static void BM_OneFlushedWrite(benchmark::State& state) {
    measureOneFlushedWrite(state, 0);
}
BENCHMARK(BM_OneFlushedWrite)->Unit(benchmark::kMicrosecond);

static void BM_RawSqliteOneKeyWrite(benchmark::State& state) {
    char tmpl[] = "/tmp/bl-bench-store-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/raw.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store (key, value) VALUES ('money', ?1)", -1, &upsert, nullptr);
    int i = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++i);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RawSqliteOneKeyWrite)->Unit(benchmark::kMicrosecond);

static void BM_OneFlushedWriteAmongManyKeys(benchmark::State& state) {
    measureOneFlushedWrite(state, int(state.range(0)));
}
BENCHMARK(BM_OneFlushedWriteAmongManyKeys)->Arg(20000)->Unit(benchmark::kMicrosecond);

static void BM_HundredWritesOneCommit(benchmark::State& state) {
    const std::string dir = freshStore();
    SettingsStore* s = SettingsStore::getInstance();
    char key[16];
    int i = 0;
    for (auto _ : state) {
        ++i;
        for (int k = 0; k < 100; ++k) {
            std::snprintf(key, sizeof key, "key%d", k);
            s->setInt(key, i);
        }
        s->commit();
    }
    SettingsStore::resetForTesting();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HundredWritesOneCommit)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
