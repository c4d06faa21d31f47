// Every hostile data file (tests/support/HostileFiles.h, the too-large ones at
// 100 MB) and the tables' hostile files, each loaded as the game loads it in a
// process of its own: the time from fork to exit and the child's peak resident
// memory (getrusage of the child: pages it shares with the benchmark count once
// it touches them; the benchmark's own resident size is base_MiB). Each must
// stay under a second and 100 MB, refused or read. `refused` is 1 when the
// loader turned the file away (or, for a table, left rows out).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "src/data/CTableFile.h"
#include "tests/support/HostileFiles.h"

namespace {

constexpr std::size_t OVERSIZE = 100u << 20;

struct ChildRun {
    double seconds = 0;
    double peakMiB = 0;
    bool refused = false;
    bool exited = false;   // false when the child crashed or was killed
};

double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// `load` returns true when the file was read.
ChildRun runInChild(const std::function<bool()>& load) {
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(load() ? 0 : 3);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024;   // kilobytes on Linux
    run.exited = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
    run.refused = run.exited && WEXITSTATUS(status) == 3;
    return run;
}

void report(benchmark::State& state, const ChildRun& run, double baseMiB) {
    if (!run.exited) state.SkipWithError("the loading process crashed");
    state.counters["peak_MiB"] = run.peakMiB;
    state.counters["base_MiB"] = baseMiB;
    state.counters["refused"] = run.refused ? 1 : 0;
}

void loadInFolder(benchmark::State& state, const std::function<void(const testsupport::TempDir&)>& write,
                  const std::function<bool()>& load) {
    testsupport::TempDir dir("bl_bench_hostile");
    write(dir);
    eng::FileUtils::getInstance().setSearchPaths({dir.str() + "/"});
    const double base = residentMiB();
    ChildRun run;
    for (auto _ : state) {
        run = runInChild(load);
        state.SetIterationTime(run.seconds);
    }
    report(state, run, base);
}

void registerDataFile(const testsupport::HostileFile& f) {
    benchmark::RegisterBenchmark(("BM_HostileFile/" + f.name).c_str(),
                                 [f](benchmark::State& state) {
                                     loadInFolder(state, f.write, [f] {
                                         eng::Director::getInstance()->resetForTesting();
                                         return testsupport::loadDataFile(f.kind, f.file);
                                     });
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// A table read through the game's one table reader; read when all its `rowsInFile` rows were taken.
void registerTable(const std::string& name, const std::function<std::string()>& make, int rowsInFile) {
    benchmark::RegisterBenchmark(
        ("BM_HostileFile/" + name).c_str(),
        [make, rowsInFile](benchmark::State& state) {
            loadInFolder(
                state, [&](const testsupport::TempDir& dir) { dir.write("T.csv", make()); },
                [rowsInFile] { return CTableFile::read("T.csv", 1, 2, [](const CVSRow&, int) {}) == rowsInFile; });
        })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

std::string rows(int count, const std::string& row) {
    return "id,name\n" + testsupport::repeated(row + "\n", std::size_t(count));
}

}   // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const testsupport::HostileFile& f : testsupport::hostileFiles(OVERSIZE)) registerDataFile(f);
    registerTable(
        "table too large", [] { return rows(int(OVERSIZE / 16), "1,0123456789ab"); }, int(OVERSIZE / 16));
    registerTable(
        "table of 20000 monster rows", [] { return rows(20000, "1,monster"); }, 20000);
    registerTable(
        "table of rows too wide", [] { return rows(1000, "1," + std::string(300, ',')); }, 1000);
    registerTable(
        "table at the limits", [] { return rows(1000, "1," + std::string(1000, 'x')); }, 1000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
