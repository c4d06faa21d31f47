/*
 * Keeps settings as text in an in-memory map backed by one SQLite table. Opening checks the file,
 * loads its rows into values_ and falls back step by step: a bad file is renamed and its readable
 * values carried over, a locked or unwritable one is read without writing. Setters change the map
 * and note the key in pending_; they reach the disk when commit() writes the pending keys in one
 * SQL transaction. A Transaction object holds commits back until the outermost one ends. Getters
 * read only the map, so they work with no database open.
 */
#include "engine/store/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <sqlite3.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/store/SaveFileMove.h"

namespace eng {

namespace {

SettingsStore* g_instance = nullptr;

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// A path as the path part of an SQLite "file:" name.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        // These three have a meaning in a URI: % starts an escape, ? the query and # the fragment.
        // A path "a#b" becomes "a%23b"; unescaped, the name would end at the #.
        if (c == '%' || c == '?' || c == '#') {
            // Room for the percent sign, two hex digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

bool fileExists(const std::string& path) {
    // The error_code form reports a failure without throwing it; a path that cannot be examined
    // counts as absent.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}   // namespace

// Created on first use. The result of open() is ignored because an instance without a usable file
// still serves values from memory.
SettingsStore* SettingsStore::getInstance() {
    if (!g_instance) {
        g_instance = new SettingsStore();
        g_instance->open(settingsStorePath(FileUtils::getInstance().getWritablePath()));
    }
    return g_instance;
}

// Deleting runs close(), which first tries to commit pending values; the next getInstance() opens
// the store anew.
void SettingsStore::resetForTesting() {
    delete g_instance;
    g_instance = nullptr;
}

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    log("store", "%s: \"%s\" failed: %s", path_.c_str(), sql, error ? error : "?");
    sqlite3_free(error);
    return false;
}

// Sorts an SQLite failure: only a file that is provably not a store may be set
// aside; a busy or unreadable one is left exactly as it is.
SettingsStore::Opened SettingsStore::fail(int code, bool existed, std::string& problem) {
    // A text already set by the caller is more exact and is kept. Otherwise the message has to be
    // fetched before closeDatabase() drops the connection that holds it.
    if (problem.empty())
        problem = db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    closeDatabase();
    // The low byte is the primary result code, so extended codes land in the same case: 779
    // (SQLITE_CORRUPT_INDEX) & 0xff is 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return existed ? Opened::NOT_A_STORE : Opened::CANNOT_OPEN;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Opened::LOCKED;
        default:
            return Opened::CANNOT_OPEN;
    }
}

// Checks, loads and prepares in that order; an error after the open goes through fail(), which
// closes the connection. The problem text must be empty on entry, because the schema check takes
// any text in it as a reason to refuse the file.
SettingsStore::Opened SettingsStore::openDatabase(const std::string& fullPath, Access access, std::string& problem) {
    const bool existed = fileExists(fullPath);
    const bool readOnly = access != Access::WRITE;
    if (readOnly && !existed) return Opened::CANNOT_OPEN;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string openName = fullPath;
    if (access == Access::READ_AS_IT_STANDS) {
        flags |= SQLITE_OPEN_URI;
        // With immutable=1 SQLite skips locking and does not look for a journal, so it would miss
        // values still in a log; open() uses this mode only when there is no -wal file.
        openName = "file:" + uriPath(fullPath) + "?immutable=1";
    }
    int rc = sqlite3_open_v2(openName.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false, problem);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // A read-write open can still come back read-only when the file may not be written, so the
    // connection itself is asked.
    readOnly_ = readOnly || sqlite3_db_readonly(db_, "main") == 1;

    // Reading anything tells a garbage file apart from a database. The full
    // check, not the quick one: an index out of step with its table reads
    // well and then fails (or doubles) every write.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, existed, problem);
    rc = sqlite3_step(check);
    const char* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const bool ok = verdict && std::string(verdict) == "ok";
    if (verdict && !ok) problem = verdict;
    sqlite3_finalize(check);
    // A damaged store may still give up its values: they go on in the fresh one.
    if (rc != SQLITE_ROW || !ok) rescued_ = readableValues(db_);
    if (rc != SQLITE_ROW) return fail(rc, existed, problem);
    if (!ok) return fail(SQLITE_CORRUPT, existed, problem);

    // The schema: our table with exactly our two columns. Other tables are
    // left alone; a view or a trigger would change what our reads and writes do.
    bool hasStore = false, foreign = false;
    std::string changesWrites;
    sqlite3_stmt* objects = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')", -1,
                            &objects, nullptr);
    if (rc != SQLITE_OK) return fail(rc, existed, problem);
    while ((rc = sqlite3_step(objects)) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(objects, 0));
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(objects, 1));
        if (type != "table") {
            changesWrites = type + " " + name;
        } else {
            (name == "store" ? hasStore : foreign) = true;
        }
    }
    sqlite3_finalize(objects);
    if (rc != SQLITE_DONE) return fail(rc, existed, problem);
    if (hasStore) {
        std::string columns;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA table_info(store)", -1, &info, nullptr);
        while (info && sqlite3_step(info) == SQLITE_ROW) {
            columns += reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            columns += ',';
        }
        sqlite3_finalize(info);
        // Names and order must match exactly: a third column "time" would give "key,value,time,"
        // and be refused.
        if (columns != "key,value,") problem = "unexpected columns " + columns;
    } else if (foreign) {
        problem = "foreign tables and no store table";
    }
    if (!changesWrites.empty()) problem = "a " + changesWrites + " beside the store table";
    if (!problem.empty()) {
        // Not ours, but what its store still reads as keys and values goes on in the fresh one.
        rescued_ = readableValues(db_);
        // SQLite itself reported no error here; this code is passed so that fail() answers
        // NOT_A_STORE for a file that existed.
        return fail(SQLITE_NOTADB, existed, problem);
    }

    // These run only after the checks, so a refused file does not get its journal mode or schema
    // changed here. Passing false for existed keeps a failure from being treated as a bad file.
    if (!readOnly_ && (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
                       !exec("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value TEXT)"))) {
        return fail(sqlite3_errcode(db_), false, problem);
    }

    if (hasStore) {
        sqlite3_stmt* rows = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM store", -1, &rows, nullptr);
        if (rc != SQLITE_OK) return fail(rc, existed, problem);
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(rows, 0);
            const unsigned char* v = sqlite3_column_text(rows, 1);
            // SQLite allows NULL in a TEXT primary key; such a row has no name to look up and is
            // skipped. A NULL value loads as an empty string.
            if (k) values_[reinterpret_cast<const char*>(k)].text = v ? reinterpret_cast<const char*>(v) : "";
        }
        sqlite3_finalize(rows);
        if (rc != SQLITE_DONE) {
            // A half-read store is dropped, so that getters do not mix stored values with defaults
            // for rows that were not reached.
            values_.clear();
            return fail(rc, existed, problem);
        }
    }

    // Parameter 1 is the key in both statements, which lets commit() bind it the same way for
    // either. A read-only connection leaves both null.
    if (!readOnly_ &&
        (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO store (key, value) VALUES (?1, ?2)", -1, &upsert_, nullptr) !=
             SQLITE_OK ||
         sqlite3_prepare_v2(db_, "DELETE FROM store WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK)) {
        return fail(sqlite3_errcode(db_), false, problem);
    }
    return Opened::OK;
}

// Best effort: a missing table or column gives an empty map, and a read error ends the loop but
// keeps the rows gathered so far. It needs the open connection, so it has to run before fail().
std::map<std::string, std::string> SettingsStore::readableValues(sqlite3* db) {
    std::map<std::string, std::string> values;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM store", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(rows, 0);
            const unsigned char* v = sqlite3_column_text(rows, 1);
            if (k) values[reinterpret_cast<const char*>(k)] = v ? reinterpret_cast<const char*>(v) : "";
        }
    }
    sqlite3_finalize(rows);
    return values;
}

void SettingsStore::moveAside(const std::string& fullPath, const std::string& problem) {
    std::string target = fullPath + ".corrupt-" + timestamp();
    // On POSIX systems a rename replaces an existing target, so a taken name gets "-2", then "-3"
    // and so on.
    for (int n = 2; fileExists(target); ++n) target = fullPath + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(fullPath, target, ec);
    if (ec) {
        log("store", "%s is not a valid store (%s) and cannot be moved aside (%s); left as it is", fullPath.c_str(),
            problem.c_str(), ec.message().c_str());
        return;
    }
    log("store", "%s is not a valid store (%s); moved to %s, starting fresh", fullPath.c_str(), problem.c_str(),
        target.c_str());
    // A journal left beside the old file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // Each journal takes the moved file's new name plus its own suffix, so it still belongs to
        // that file if it is opened later.
        if (fileExists(fullPath + suffix)) std::filesystem::rename(fullPath + suffix, target + suffix, ec);
    }
}

// Returns true only when the database is open for writing. False also covers a read-only store
// whose values were loaded, so it does not mean that the store is empty.
bool SettingsStore::open(const std::string& fullPath, int busyTimeoutMs) {
    close();
    path_ = fullPath;
    busyTimeoutMs_ = busyTimeoutMs;
    std::string problem;
    Opened opened = openDatabase(fullPath, Access::WRITE, problem);
    if (opened == Opened::NOT_A_STORE) {
        moveAside(fullPath, problem);
        // The file still being in place is how a failed rename shows here; opening it again would
        // only meet the same bad file.
        if (fileExists(fullPath)) {
            log("store", "%s: settings are kept in memory only for this launch", fullPath.c_str());
            return false;
        }
        // Leftover text would make openDatabase() refuse the fresh file.
        problem.clear();
        opened = openDatabase(fullPath, Access::WRITE, problem);
        if (opened == Opened::OK && !rescued_.empty()) {
            // Each write() only marks its value pending; the commit after the loop saves them
            // together.
            for (const auto& [key, text] : rescued_) write(key.c_str(), text);
            log("store", "%s: %zu values read from the old file carried over", fullPath.c_str(), rescued_.size());
            commit();
        }
        rescued_.clear();
    }
    if (opened == Opened::LOCKED) {
        log("store", "%s is busy in another process (%s); reading it without writing for this launch", fullPath.c_str(),
            problem.c_str());
        problem.clear();
        opened = openDatabase(fullPath, Access::READ, problem);
    }
    if (opened == Opened::CANNOT_OPEN && fileExists(fullPath) && !fileExists(fullPath + "-wal")) {
        // A save in a folder this process may not write: SQLite cannot make the
        // journal's index file beside it, but with no journal there the file
        // holds every committed value, so it is read as it stands.
        std::string again;
        // A separate string keeps the first failure's text for the log if this attempt fails too.
        // On success readOnly_ is set, so open() still returns false.
        if (openDatabase(fullPath, Access::READ_AS_IT_STANDS, again) == Opened::OK) opened = Opened::OK;
    }
    if (opened != Opened::OK) {
        log("store", "cannot open %s (%s); settings are kept in memory only for this launch", fullPath.c_str(),
            problem.c_str());
        return false;
    }
    if (readOnly_) {
        log("store", "%s is read-only; its values are used and changes are kept in memory for this launch",
            fullPath.c_str());
        return false;
    }
    return true;
}

// Statements go first, since sqlite3_close refuses a connection that has unfinalized ones. The
// rescued values are left alone because open() needs them after fail() has come through here.
void SettingsStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The commit comes first, while the statements, the pending keys and the path used in log lines
// still exist. Pending values it cannot save are dropped.
void SettingsStore::close() {
    commit();
    closeDatabase();
    values_.clear();
    pending_.clear();
    rescued_.clear();
    readOnly_ = false;
    failing_ = false;
    commits_ = 0;
    path_.clear();
}

namespace {

// A stored integer outside int's range is clamped, not wrapped.
int storedInteger(const std::string& path, const char* key, const std::string& text, int defaultValue) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Text with no leading number gives the default, while "12abc" reads as 12.
    if (end == text.c_str()) return defaultValue;
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
        // On ERANGE strtoll returns the limit of the matching sign, so the sign test holds there
        // too: "3000000000" becomes 2147483647.
        const int clamped = v < 0 ? INT_MIN : INT_MAX;
        log("store", "%s: key \"%s\" holds %s, outside the integer range; read as %d", path.c_str(), key, text.c_str(),
            clamped);
        return clamped;
    }
    return int(v);
}

}   // namespace

// Also accepts the words setBool() stores, so a key written as a bool reads as 1 or 0.
int SettingsStore::getInt(const char* key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.erased) return defaultValue;
    const std::string& text = it->second.text;
    if (text == "true") return 1;
    if (text == "false") return 0;
    return storedInteger(path_, key, text, defaultValue);
}

bool SettingsStore::getBool(const char* key, bool defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.erased) return defaultValue;
    const std::string& text = it->second.text;
    if (text == "true") return true;
    if (text == "false") return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // A nonzero number is true, so "2" and "-1" both count; text without a number gives the
    // default.
    return end == text.c_str() ? defaultValue : v != 0;
}

// Lists a key once however often it changes. The value is looked up at commit time, so setting 1,
// then 2, saves only 2.
void SettingsStore::markPending(const std::string& key, Value& v) {
    if (!v.pending) pending_.push_back(key);
    v.pending = true;
}

// Reuses an existing entry and clears its erased mark, so setting a key after erase() brings it
// back and commit() upserts it.
void SettingsStore::write(const char* key, std::string text) {
    auto it = values_.try_emplace(key).first;
    it->second.text = std::move(text);
    it->second.erased = false;
    markPending(it->first, it->second);
}

void SettingsStore::setInt(const char* key, int value) {
    write(key, std::to_string(value));
}

void SettingsStore::setBool(const char* key, bool value) {
    write(key, value ? "true" : "false");
}

// The entry stays in the map as a marker, hidden from getters, because commit() still has to run
// the DELETE for it. An unknown key is left out altogether.
void SettingsStore::erase(const char* key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    it->second.erased = true;
    markPending(it->first, it->second);
}

// True can also mean that there was nothing to save or that a Transaction is still open, so it
// does not prove that values are on disk.
bool SettingsStore::commit() {
    if (pending_.empty()) return true;
    if (transactionDepth_ > 0) return true;   // committed with the rest of the action
    if (!isWritable()) return false;
    // IMMEDIATE takes the write lock at once, so a busy database fails here, before a row is
    // touched.
    if (!exec("BEGIN IMMEDIATE")) return failedToCommit();
    bool ok = true;
    for (const std::string& key : pending_) {
        // The key is present because a pending entry leaves the map only after its commit or in
        // close(), which clears both.
        const Value& v = values_.at(key);
        sqlite3_stmt* st = v.erased ? erase_ : upsert_;
        // SQLITE_STATIC makes SQLite use the string's own memory, so neither key nor value may
        // change until the step is done and the bindings are cleared.
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (!v.erased) sqlite3_bind_text(st, 2, v.text.data(), int(v.text.size()), SQLITE_STATIC);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!ok) break;
    }
    if (!ok || !exec("COMMIT")) {
        // Logged before the ROLLBACK, which would replace the connection's error message. After it
        // none of the batch is stored, and the next commit() tries every key again.
        log("store", "commit to %s failed: %s; values stay pending", path_.c_str(), sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return failedToCommit();
    }
    if (failing_) log("store", "%s takes commits again; %zu pending values saved", path_.c_str(), pending_.size());
    failing_ = false;
    ++commits_;
    // Reported only now that the values are on disk.
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        it->second.pending = false;
        if (it->second.erased) {
            // The DELETE is on disk, so the marker has done its work; erased keys send no trace
            // event.
            values_.erase(it);
        } else {
            trace::event("store", key + "=" + it->second.text);
        }
    }
    pending_.clear();
    return true;
}

// The callback runs once per series of failures, until a commit succeeds or close() resets the
// flag. The flag is set first, so a commit failing inside the callback does not call it again.
bool SettingsStore::failedToCommit() {
    if (!failing_) {
        failing_ = true;
        if (onCommitFailure_) onCommitFailure_();
    }
    return false;
}

SettingsStore::Transaction::Transaction(SettingsStore* store) : store_(store) {
    ++store_->transactionDepth_;
}

// With two nested objects the depth goes 2, 1, 0 and only the last step commits. The store must
// outlive them.
SettingsStore::Transaction::~Transaction() {
    if (--store_->transactionDepth_ == 0) store_->commit();
}

// A copy of the current values, including those not yet committed.
std::map<std::string, std::string> SettingsStore::entries() {
    std::map<std::string, std::string> out;
    for (const auto& [key, v] : values_)
        if (!v.erased) out.emplace(key, v.text);
    return out;
}

}   // namespace eng
