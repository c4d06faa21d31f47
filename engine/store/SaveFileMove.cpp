#include "engine/store/SaveFileMove.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace eng {

const char* const OLD_SAVE_NAME = "UserDefault.sqlite";
const char* const SAVE_NAME = "progress.sqlite";

namespace {

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

void removeWithJournals(const std::string& path) {
    for (const char* suffix : {"-wal", "-shm", "-journal", ""}) ::unlink((path + suffix).c_str());
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Makes a rename or unlink in the folder durable (where the file system allows).
void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool sameBytes(const std::string& a, const std::string& b) {
    std::FILE* fa = std::fopen(a.c_str(), "rb");
    std::FILE* fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    while (same) {
        const int ca = std::fgetc(fa), cb = std::fgetc(fb);
        same = ca == cb;
        if (ca == EOF) break;
    }
    if (fa) std::fclose(fa);
    if (fb) std::fclose(fb);
    return same;
}

// A byte copy made durable before it is given its final name.
bool copyDurably(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = out >= 0;
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buffer + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    if (out >= 0) {
        ok = ::fsync(out) == 0 && ok;
        ok = ::close(out) == 0 && ok;
    }
    ::close(in);
    return ok;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Folds the write-ahead log into the file and drops it, which SQLite allows
// only to a connection that is the file's only one.
bool foldJournals(sqlite3* db) {
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &mode, nullptr) != SQLITE_OK) return false;
    const bool folded = sqlite3_step(mode) == SQLITE_ROW &&
                        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "delete") == 0;
    sqlite3_finalize(mode);
    return folded;
}

}   // namespace

SaveMove moveOldSave(const std::string& oldPath, const std::string& newPath) {
    const std::string part = newPath + ".moving";
    ::unlink(part.c_str());   // left by a move that was cut short
    if (!exists(oldPath)) return SaveMove::NOTHING;
    if (exists(newPath)) {
        // The new file only ever appears complete (renamed after its sync). The
        // same bytes with no log beside them: a move cut short after its rename,
        // so finish the clean-up. Anything else is never thrown away.
        if (!exists(oldPath + "-wal") && sameBytes(oldPath, newPath)) {
            removeWithJournals(oldPath);
            syncFolder(oldPath);
            log("store", "removed %s, already moved to %s", oldPath.c_str(), newPath.c_str());
        } else {
            log("store", "both %s and %s exist; the second is used, the first left as it is", oldPath.c_str(),
                newPath.c_str());
        }
        return SaveMove::NOTHING;
    }

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(oldPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        log("store", "cannot open %s to move it: %s; it is read where it is", oldPath.c_str(),
            db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return SaveMove::KEPT;
    }
    // Held for the whole copy: no other connection may write (or open) it meanwhile.
    const bool alone =
        foldJournals(db) && execute(db, "BEGIN EXCLUSIVE") && execute(db, "SELECT count(*) FROM sqlite_master");
    bool moved = false;
    if (!alone) {
        log("store", "%s is in use by another connection; it is moved on a later launch", oldPath.c_str());
    } else if (!copyDurably(oldPath, part) || ::rename(part.c_str(), newPath.c_str()) != 0) {
        log("store", "moving %s to %s failed: %s; the old file is kept", oldPath.c_str(), newPath.c_str(),
            std::strerror(errno));
        ::unlink(part.c_str());
    } else {
        syncFolder(newPath);
        moved = true;
    }
    execute(db, "ROLLBACK");
    sqlite3_close(db);
    if (!moved) return SaveMove::KEPT;
    removeWithJournals(oldPath);
    syncFolder(oldPath);
    log("store", "moved the save %s to %s", oldPath.c_str(), newPath.c_str());
    return SaveMove::MOVED;
}

std::string settingsStorePath(const std::string& folder) {
    const std::string oldPath = folder + OLD_SAVE_NAME, newPath = folder + SAVE_NAME;
    return moveOldSave(oldPath, newPath) == SaveMove::KEPT && exists(oldPath) ? oldPath : newPath;
}

}   // namespace eng
