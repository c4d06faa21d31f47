// The brisklander page: flags come from the page's query ("?seed=5&autoplay"
// is "--seed=5 --autoplay"); assets from the preloaded package; the save from
// IndexedDB, loaded before the game starts.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/web/IdbfsSaveFolder.h"
#include "platform/web/WebHost.h"

namespace {

WebHost* g_host = nullptr;

// The flags a page may set; the rest (files, frame budgets) mean nothing in a browser.
bool allowedInPage(const std::string& flag) {
    static const char* const allowed[] = {"--seed", "--autoplay", "--trace", "--stats", "--clock", "--start-stage",
                                          "--endless"};
    for (const char* a : allowed) {
        if (flag == a) return true;
    }
    return false;
}

std::vector<std::string> queryArguments() {
    char query[1024] = "";
    EM_ASM({ stringToUTF8(decodeURIComponent(location.search.slice(1)), $0, $1); }, query, int(sizeof query));
    std::vector<std::string> args{"brisklander"};
    const std::string text = query;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const std::string flag = "--" + pair.substr(0, pair.find('='));
        if (!allowedInPage(flag)) {
            std::fprintf(stderr, "brisklander: the page ignores '%s'\n", pair.c_str());
            continue;
        }
        args.push_back("--" + pair);
    }
    return args;
}

void tick() { g_host->tick(); }

}  // namespace

// For the page's tests: the game frame shown, and holding the game on it.
extern "C" EMSCRIPTEN_KEEPALIVE double bl_frame() { return g_host ? double(g_host->frame()) : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE void bl_hold(int held) {
    if (g_host) g_host->hold(held != 0);
}

int main() {
    const std::vector<std::string> args = queryArguments();
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    static HostOptions options;
    std::string error;
    if (!parseHostOptions(int(argv.size()), argv.data(), options, error)) {
        std::fprintf(stderr, "brisklander: %s\n", error.c_str());
        return 2;
    }
    options.assetsDir = WebHost::ASSET_FOLDER;
    options.dataDir = WebHost::SAVE_FOLDER;
    eng::IdbfsSaveFolder::mount(WebHost::SAVE_FOLDER, [] {
        g_host = new WebHost(options);
        if (!g_host->start()) return;
        // A timer-driven loop: animation frames are not given to hidden or headless pages.
        emscripten_set_main_loop(tick, 0, 0);
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 4);
    });
    return 0;
}
