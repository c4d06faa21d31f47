/*
 * Keeps settings in a map in memory and mirrors them to one SQLite table. Opening a path checks
 * the file, loads its rows into the map and prepares the two write statements; a file rejected as
 * not a store is moved away and the open is tried once more. Getters read the map alone, setters
 * mark entries pending, and flush() turns the pending entries into one transaction. Without a
 * database handle the map still serves reads and writes, but flush() returns false while anything
 * is pending.
 */
#include "engine/store/UserDefault.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

UserDefault* g_instance = nullptr;

// Local time to the second, so two names made within the same second are equal; moveAside() adds a
// number to tell them apart.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The error_code overload keeps a failing check from throwing; such a path counts as absent.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_instance) {
        // The result of open() is not needed here: when it fails, the instance works from memory.
        // The pointer is set without a lock, so first use must not race between threads.
        g_instance = new UserDefault();
        g_instance->open(FileUtils::getInstance().getWritablePath() + "UserDefault.sqlite");
    }
    return g_instance;
}

void UserDefault::resetForTesting() {
    // The destructor flushes and closes. Pointers obtained earlier from getInstance() dangle after
    // this.
    delete g_instance;
    g_instance = nullptr;
}

UserDefault::~UserDefault() { close(); }

bool UserDefault::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    log("store", "UserDefault: \"%s\" failed: %s", sql, error ? error : "?");
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    sqlite3_free(error);
    return false;
}

UserDefault::Opened UserDefault::openDatabase(const std::string& fullPath, std::string& problem) {
    // Must be read before the open, because SQLITE_OPEN_CREATE may make the file. It later decides
    // whether a failure means a bad file (move it aside) or a path where nothing can be created.
    const bool existed = fileExists(fullPath);
    if (sqlite3_open_v2(fullPath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, so the message is read from
        // it first and the handle still has to be closed. It is null only when it could not be
        // allocated.
        problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        closeDatabase();
        return Opened::CANNOT_OPEN;
    }
    // A statement blocked by another connection's lock retries for up to 2000 ms before it reports
    // busy.
    sqlite3_busy_timeout(db_, 2000);

    // Reading anything tells a garbage file apart from a database.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        closeDatabase();
        return existed ? Opened::NOT_A_STORE : Opened::CANNOT_OPEN;
    }
    const int rc = sqlite3_step(check);
    const char* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const bool ok = verdict && std::string(verdict) == "ok";
    // The verdict text belongs to the statement, so it is compared and copied before
    // sqlite3_finalize frees it.
    if (!ok) problem = verdict ? verdict : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (!ok) {
        closeDatabase();
        return existed ? Opened::NOT_A_STORE : Opened::CANNOT_OPEN;
    }

    // The schema: only our table, with exactly our two columns.
    bool hasStore = false, foreign = false;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &tables, nullptr);
    while (tables && sqlite3_step(tables) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        (name == "store" ? hasStore : foreign) = true;
    }
    sqlite3_finalize(tables);
    // The store table is looked at first: foreign tables lead to rejection only when it is absent.
    // A database with no tables at all passes both branches and gets its table below.
    if (hasStore) {
        std::string columns;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA table_info(store)", -1, &info, nullptr);
        while (info && sqlite3_step(info) == SQLITE_ROW) {
            columns += reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            columns += ',';
        }
        sqlite3_finalize(info);
        // Names are joined in column order, so "value,key," is refused just as an extra column is.
        if (columns != "key,value,") {
            problem = "unexpected columns " + columns;
            closeDatabase();
            return Opened::NOT_A_STORE;
        }
    } else if (foreign) {
        problem = "foreign tables and no store table";
        closeDatabase();
        return Opened::NOT_A_STORE;
    }

    // These statements can write to the file, so they wait until the schema has been accepted. WAL
    // mode is remembered in the file, but synchronous belongs to the connection and is set at each
    // open.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value TEXT)")) {
        problem = sqlite3_errmsg(db_);
        closeDatabase();
        return existed ? Opened::NOT_A_STORE : Opened::CANNOT_OPEN;
    }

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM store", -1, &rows, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        closeDatabase();
        return Opened::NOT_A_STORE;
    }
    int step;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(rows, 0);
        const unsigned char* v = sqlite3_column_text(rows, 1);
        // SQLite lets a TEXT PRIMARY KEY hold NULL; such a row is skipped, and a NULL value is
        // loaded as empty text.
        if (k) values_[reinterpret_cast<const char*>(k)].text = v ? reinterpret_cast<const char*>(v) : "";
    }
    sqlite3_finalize(rows);
    // The loop also ends on a read error. The rows read so far are then dropped, so that a
    // half-read file does not leak into the fresh store that open() makes next.
    if (step != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        values_.clear();
        closeDatabase();
        return Opened::NOT_A_STORE;
    }

    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO store (key, value) VALUES (?1, ?2)", -1, &upsert_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM store WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        closeDatabase();
        return Opened::CANNOT_OPEN;
    }
    return Opened::OK;
}

void UserDefault::moveAside(const std::string& fullPath, const std::string& problem) {
    std::string target = fullPath + ".corrupt-" + timestamp();
    // If the plain name is taken, the suffix counts up from "-2", then "-3", until a free name is
    // found.
    for (int n = 2; fileExists(target); ++n) target = fullPath + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(fullPath, target, ec);
    if (ec) {
        log("store", "UserDefault: %s is not a valid store (%s) and cannot be moved aside: %s", fullPath.c_str(),
            problem.c_str(), ec.message().c_str());
        // The path has to be free for the second openDatabase(), which would otherwise meet the
        // same file again.
        std::filesystem::remove(fullPath, ec);
    } else {
        log("store", "UserDefault: %s is not a valid store (%s); moved to %s, starting fresh", fullPath.c_str(),
            problem.c_str(), target.c_str());
    }
    // A journal left beside the old file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fileExists(fullPath + suffix)) continue;
        // The journal takes the moved file's new name plus its suffix, which is where SQLite looks
        // for it when that copy is opened.
        std::filesystem::rename(fullPath + suffix, target + suffix, ec);
        if (ec) std::filesystem::remove(fullPath + suffix, ec);
    }
}

bool UserDefault::open(const std::string& fullPath) {
    close();
    path_ = fullPath;
    std::string problem;
    Opened opened = openDatabase(fullPath, problem);
    // Only NOT_A_STORE moves the file; after CANNOT_OPEN it stays where it is. There is one retry,
    // so a second failure ends in memory-only use.
    if (opened == Opened::NOT_A_STORE) {
        moveAside(fullPath, problem);
        problem.clear();
        opened = openDatabase(fullPath, problem);
    }
    if (opened != Opened::OK) {
        log("store", "UserDefault: cannot open %s (%s); settings are kept in memory only", fullPath.c_str(),
            problem.c_str());
        return false;
    }
    return true;
}

// Statements are finalized before the handle, since sqlite3_close refuses a connection that still
// has some. Null pointers are harmless here, so this also cleans up an open that stopped halfway.
void UserDefault::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void UserDefault::close() {
    // Has to come first, as it needs the handle, the statements and the values. Its result is not
    // passed on: values it could not commit are dropped below, so call flush() beforehand to learn
    // of a failure.
    flush();
    closeDatabase();
    values_.clear();
    pending_ = false;
    path_.clear();
}

// Reads booleans as 1 and 0 and otherwise the leading number: "12abc" gives 12, while "abc" or
// empty text gives the default.
int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.erased) return defaultValue;
    const std::string& text = it->second.text;
    if (text == "true") return 1;
    if (text == "false") return 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? defaultValue : int(v);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.erased) return defaultValue;
    const std::string& text = it->second.text;
    if (text == "true") return true;
    if (text == "false") return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Any nonzero number is true: "7" gives true, "0" false, and text without a leading number the
    // default.
    return end == text.c_str() ? defaultValue : v != 0;
}

void UserDefault::write(const char* key, const std::string& text) {
    Value& v = values_[key];
    v.text = text;
    v.pending = true;
    // Setting a key that was deleted but not yet flushed revives it, so flush() writes the row
    // instead of deleting it.
    v.erased = false;
    pending_ = true;
    trace::event("store", std::string(key) + "=" + text);
}

void UserDefault::setIntegerForKey(const char* key, int value) { write(key, std::to_string(value)); }

void UserDefault::setBoolForKey(const char* key, bool value) { write(key, value ? "true" : "false"); }

void UserDefault::deleteValueForKey(const char* key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The entry stays as a marker, hidden from getters and entries(), because flush() needs its
    // key for the DELETE. An unknown key changes nothing.
    it->second.erased = true;
    it->second.pending = true;
    pending_ = true;
}

bool UserDefault::flush() {
    if (!pending_) return true;
    if (!db_) return false;
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before any row is
    // touched.
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (auto& [key, v] : values_) {
        if (!v.pending) continue;
        sqlite3_stmt* st = v.erased ? erase_ : upsert_;
        // SQLITE_STATIC means SQLite does not copy the bytes. They live in values_, which is
        // unchanged until the step is done, and the bindings are cleared right after it.
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (!v.erased) sqlite3_bind_text(st, 2, v.text.data(), int(v.text.size()), SQLITE_STATIC);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!ok) break;
    }
    if (!ok || !exec("COMMIT")) {
        log("store", "UserDefault: commit to %s failed: %s; values stay pending", path_.c_str(), sqlite3_errmsg(db_));
        // Closes a transaction that may still be open, since the next BEGIN would fail inside it.
        // No pending mark has been cleared yet, so a later flush() tries the whole set again.
        exec("ROLLBACK");
        return false;
    }
    // Marks are cleared only after COMMIT succeeded. erase() returns the following iterator, which
    // keeps the walk valid while deleted entries leave the map.
    for (auto it = values_.begin(); it != values_.end();) {
        it->second.pending = false;
        it = it->second.erased ? values_.erase(it) : std::next(it);
    }
    pending_ = false;
    return true;
}

// Includes values not yet flushed, so this can differ from what is on disk.
std::map<std::string, std::string> UserDefault::entries() {
    std::map<std::string, std::string> out;
    for (const auto& [key, v] : values_)
        if (!v.erased) out.emplace(key, v.text);
    return out;
}

}  // namespace eng
