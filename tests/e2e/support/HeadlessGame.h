#pragma once
// The built game run headless as a player's session: a script of taps, the
// wall clock fixed with --clock, and what it printed read back (the --trace
// lines and the --dump-store values). The save lives in a data directory the
// test owns, so a second run is a restart of the same player.
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/store/SettingsStore.h"

namespace headless {

struct TraceLine {
    int frame = -1;
    std::string kind, detail;
};

struct GameRun {
    int exitCode = -1;
    std::vector<std::string> trace;             // "FRAME KIND DETAIL"
    std::map<std::string, std::string> store;   // --dump-store

    // Every trace line taken apart, in order.
    std::vector<TraceLine> lines() const {
        std::vector<TraceLine> result;
        for (const auto& line : trace) {
            std::istringstream in(line);
            TraceLine t;
            in >> t.frame >> t.kind;
            std::getline(in >> std::ws, t.detail);
            result.push_back(t);
        }
        return result;
    }
    bool traced(const std::string& kind, const std::string& detail) const { return frameOf(kind, detail) >= 0; }
    // The details of every trace line of one kind, in order.
    std::vector<std::string> details(const std::string& kind) const {
        std::vector<std::string> result;
        for (const TraceLine& t : lines())
            if (t.kind == kind) result.push_back(t.detail);
        return result;
    }
    // The frame of the first line of that kind and detail, -1 when there is none.
    int frameOf(const std::string& kind, const std::string& detail) const {
        for (const TraceLine& t : lines())
            if (t.kind == kind && t.detail == detail) return t.frame;
        return -1;
    }
    // A stored integer, -1 when the key was never written.
    int value(const std::string& key) const {
        auto it = store.find(key);
        return it == store.end() ? -1 : std::stoi(it->second);
    }
};

// Runs `frames` frames of the game from `dataDir` with the script's lines;
// `clock` fixes the wall clock (empty: the real one), `extra` adds flags (for
// example "--seed 5"), `workingDir` is where the game starts (empty: here).
inline GameRun run(const std::filesystem::path& dataDir, const std::string& clock, const std::string& script,
                   int frames, const std::string& extra = "", const std::filesystem::path& workingDir = {}) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path scriptFile = dataDir / "script.txt";   // goes with the data directory
    std::ofstream(scriptFile) << script;
    const std::string cd = workingDir.empty() ? "" : "cd '" + workingDir.string() + "' && ";
    const std::string clockFlag = clock.empty() ? "" : " --clock " + clock;
    const std::string command = cd + std::string(BL_GAME_BINARY) + " --headless --trace --dump-store --frames " +
                                std::to_string(frames) + clockFlag + " --data-dir '" + dataDir.string() +
                                "' --script '" + scriptFile.string() + "' " + extra + " 2>/dev/null";
    GameRun result;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return result;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        const auto eq = line.find('=');
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            result.trace.push_back(line);
        } else if (eq != std::string::npos) {
            result.store[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    const int status = pclose(out);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Writes values into the save between two runs, as play elsewhere would (flags
// as 0 or 1, which the store reads back as booleans too).
inline void storeBetweenRuns(const std::filesystem::path& dataDir, const std::map<std::string, int>& values) {
    std::filesystem::create_directories(dataDir);
    eng::SettingsStore::resetForTesting();
    eng::FileUtils::getInstance().setWritablePath(dataDir.string() + "/");
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    for (const auto& [key, value] : values) store->setInt(key.c_str(), value);
    store->commit();
    eng::SettingsStore::resetForTesting();
}

}   // namespace headless
