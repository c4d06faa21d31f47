#pragma once
// Runs the built game headless on a script, with a data directory of its own,
// and keeps what it printed: the trace lines ("FRAME KIND DETAIL") and the
// stored keys of --dump-store ("KEY=VALUE").
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct HeadlessRun {
    struct Line {
        int frame = 0;
        std::string kind, detail;
    };
    int exitCode = -1;
    std::vector<Line> trace;
    std::map<std::string, std::string> store;

    // The details of every line of one kind, in order.
    std::vector<std::string> details(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Line& l : trace)
            if (l.kind == kind) out.push_back(l.detail);
        return out;
    }
    std::string value(const std::string& key) const {
        auto it = store.find(key);
        return it == store.end() ? "" : it->second;
    }
};

// `flags` are added to the command line as they stand (for example "--clock ...").
inline HeadlessRun runHeadless(const std::string& dataDir, const std::string& script, int frames,
                               const std::string& flags = "") {
    const std::string scriptFile = dataDir + "/script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(BL_GAME_BINARY) + " --headless --trace --dump-store --frames " +
                                std::to_string(frames) + " " + flags + " --data-dir '" + dataDir + "' --script '" +
                                scriptFile + "' 2>/dev/null";
    HeadlessRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string text(buffer);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
            HeadlessRun::Line line;
            std::istringstream in(text);
            in >> line.frame >> line.kind;
            std::getline(in >> std::ws, line.detail);
            run.trace.push_back(line);
        } else if (auto eq = text.find('='); eq != std::string::npos) {
            run.store[text.substr(0, eq)] = text.substr(eq + 1);
        }
    }
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
