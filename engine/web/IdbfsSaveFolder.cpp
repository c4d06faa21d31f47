/*
 * Keeps a folder's files in IndexedDB: mount() loads the stored copy into memory and then runs a
 * callback, and sync() writes memory back. The browser does both jobs in the background and
 * reports through the exported bl_ functions, which run the callback or settle the counter
 * g_pending. Call mount() before sync(), which writes only what is already mounted.
 */
#include "engine/web/IdbfsSaveFolder.h"

#include <utility>

#include <emscripten.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

std::function<void()> g_ready;
int g_pending = 0;   // 1 while a sync runs, 2 when another one is wanted after it

}   // namespace

}   // namespace eng

extern "C" {

EMSCRIPTEN_KEEPALIVE void bl_save_folder_loaded(int ok) {
    if (!ok) {
        eng::log("store", "IndexedDB is unavailable: progress lasts only while the page is open");
        EM_ASM(Module.pageNotice("This browser keeps no progress for the game (its site storage is off or full): " +
                                 "progress lasts only while the page is open."););
    }
    if (auto ready = std::move(eng::g_ready)) ready();
}

EMSCRIPTEN_KEEPALIVE void bl_save_folder_synced(int ok) {
    static bool told = false;
    if (!ok) {
        eng::log("store", "writing the save to IndexedDB failed; it is tried again on the next commit");
        if (!told) {
            told = true;
            EM_ASM(Module.pageNotice("The progress could not be written to the browser's storage; " +
                                     "it is tried again with the next step."););
        }
    }
    // A finished run takes itself off the count whether it succeeded or not. Three sync() calls in
    // a row start one run and leave 2; its end gives 1 and starts the second run, whose end gives
    // 0.
    if (--eng::g_pending > 0) {
        EM_ASM(FS.syncfs(
            false, function(err) { _bl_save_folder_synced(err ? 0 : 1); }););
    }
}

EMSCRIPTEN_KEEPALIVE int bl_save_folder_pending() {
    return eng::g_pending;
}
}

namespace eng {

void IdbfsSaveFolder::mount(const std::string& folder, std::function<void()> ready) {
    // Stored before the script runs, because its catch branch calls bl_save_folder_loaded at once,
    // and that takes the callback from here.
    g_ready = std::move(ready);
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            try {
                FS.mkdirTree(folder);
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                _bl_save_folder_loaded(0);
                return;
            }
            FS.syncfs(
                true, function(err) { _bl_save_folder_loaded(err ? 0 : 1); });
        },
        folder.c_str());
}

void IdbfsSaveFolder::sync() {
    if (g_pending >= 2) return;   // one more sync after the running one covers this commit too
    if (++g_pending == 1) {
        EM_ASM(FS.syncfs(
            false, function(err) { _bl_save_folder_synced(err ? 0 : 1); }););
    }
}

bool IdbfsSaveFolder::copying() {
    return g_pending > 0;
}

}   // namespace eng
