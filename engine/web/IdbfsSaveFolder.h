#pragma once
// The folder the settings store lives in, kept in the browser's IndexedDB
// (IDBFS). The store commits to the in-memory copy; a sync writes the copy to
// IndexedDB. Syncs asked for while one is running are coalesced into one more;
// bl_save_folder_pending() tells the page how many are still to run.
#include <functional>
#include <string>

namespace eng {

class IdbfsSaveFolder {
public:
    // Mounts the folder and loads what IndexedDB holds, then calls `ready`
    // (asynchronously; also when IndexedDB is unavailable, with a log line).
    static void mount(const std::string& folder, std::function<void()> ready);
    // Writes the folder's files to IndexedDB soon (within the current task).
    static void sync();
    // A copy to IndexedDB is running (or wanted after the running one).
    static bool copying();
};

}   // namespace eng
