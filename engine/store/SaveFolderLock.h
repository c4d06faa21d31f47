#pragma once
// One game at a time on one save: a launch holds an exclusive lock on a file
// in the save's folder ("progress.lock") for as long as it runs (the system
// drops it when the process ends, however it ends). A second launch on the
// same folder finds it held and must not play: it would claim the day's
// reward again and write its stale values over the first one's.
#include <string>

namespace eng {

class SaveFolderLock {
public:
    enum class Result {
        HELD,         // this process holds the folder now
        TAKEN,        // another running game holds it
        UNLOCKABLE,   // no lock can be made here (a read-only folder): play on without one
    };
    // FOLDER ends with '/'. The lock lives until release() or the process ends.
    static Result acquire(const std::string& folder, std::string& problem);
    static void release();
};

extern const char* const LOCK_NAME;

}   // namespace eng
