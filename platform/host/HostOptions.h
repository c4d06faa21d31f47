#pragma once
// Command-line options of the brisklander executable, shared by the headless
// and the desktop host. Flags this parser does not know are kept in
// `unknown` in order (with their values) for the desktop host's own flags;
// the headless host refuses them.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;     // empty = the per-user data directory
    std::string assetsDir;   // the build's asset tree unless given
    long long frames = -1;   // -1 = until SIGTERM/SIGINT
    std::optional<long> seed;
    std::string scriptFile;
    std::string recordFile;   // --record FILE: every input event as a script line
    bool autoplay = false;    // --autoplay: the game plays itself through the touch path
    bool trace = false;
    bool dumpStore = false;
    bool stats = false;              // --stats: one line of draw calls and frame times at exit
    std::optional<std::tm> clock;    // --clock YYYY-MM-DDTHH:MM:SS, local time
    std::string inspectFile;         // --inspect FILE: print a layout's outline and stop
    std::optional<int> startStage;   // --start-stage N: after loading, a run of stage index N
    bool endless = false;            // --endless: after loading, the endless run
    // --render-scale S, 0.5 to 1: the scene drawn at S times the window's pixels for
    // this launch, instead of the stored setting or the automatic choice (window only).
    std::optional<float> renderScale;
    std::vector<std::string> unknown;
};

// False with a message for a malformed value or a flag missing its value.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

const char* hostUsage();
