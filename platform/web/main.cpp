// The brisklander page: flags come from the page's query (PageQuery); assets
// from the preloaded package and the rest the page fetches; the save from IndexedDB, loaded before the game
// starts.
#include <cstdio>
#include <string>
#include <vector>

#include <emscripten.h>

#include "engine/web/IdbfsSaveFolder.h"
#include "platform/web/PageQuery.h"
#include "platform/web/WebHost.h"

namespace {

WebHost* g_host = nullptr;

std::string rawQuery() {
    char query[2048] = "";
    EM_ASM({ stringToUTF8(location.search.slice(1), $0, $1); }, query, int(sizeof query));
    return query;
}

void tick() {
    g_host->tick();
}

}   // namespace

// For the page's tests: the game frame shown, and holding the game on it.
extern "C" EMSCRIPTEN_KEEPALIVE double bl_frame() {
    return g_host ? double(g_host->frame()) : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE void bl_hold(int held) {
    if (g_host) g_host->hold(held != 0);
}
// The page: a phone is held upright (the game waits), or turned back.
extern "C" EMSCRIPTEN_KEEPALIVE void bl_page_upright(int upright) {
    if (g_host) g_host->setUpright(upright != 0);
}

// The page: the rest of the assets is in the game's files.
extern "C" EMSCRIPTEN_KEEPALIVE void bl_rest_arrived() {
    if (g_host) g_host->restArrived();
}

int main() {
    const PageQuery query = readPageQuery(rawQuery());
    for (const std::string& problem : query.problems) {
        std::fprintf(stderr, "brisklander: %s\n", problem.c_str());
        EM_ASM({ Module.pageNotice(UTF8ToString($0)); }, problem.c_str());
    }
    std::vector<const char*> argv;
    for (const std::string& a : query.args) argv.push_back(a.c_str());
    static HostOptions options;
    std::string error;
    if (!parseHostOptions(int(argv.size()), argv.data(), options, error)) {
        // Each flag passed alone; together they can still conflict (--start-stage with --endless).
        std::fprintf(stderr, "brisklander: %s\n", error.c_str());
        EM_ASM({ Module.pageProblem('The address asks for settings that do not go together: ' + UTF8ToString($0)); },
               error.c_str());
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
