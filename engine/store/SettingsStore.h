#pragma once
// The settings store: integers and booleans by key, on SQLite (WAL,
// synchronous=FULL, one table "store(key TEXT PRIMARY KEY, value TEXT)").
// Setters change the value at once in memory and mark it pending; commit()
// commits the pending values in one durable transaction (its cost is what
// changed, not the store's size) and only then traces "store KEY=VALUE".
// Only a file that is provably not a store (not a database, damaged, a foreign
// schema) is moved aside ("NAME.corrupt-TIMESTAMP"); the values it still gives
// up are carried into the fresh store. A save another process
// holds locked is waited for, then read without writing for this launch; a
// read-only save is read and its values kept; with no file at all the store
// works in memory. Each of these says so in the log.
#include <functional>
#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
public:
    static SettingsStore* getInstance();   // opens "<writable path>/progress.sqlite" on first use (see SaveFileMove.h)
    static void resetForTesting();         // closes the store; the next getInstance() reopens

    // How long a save another process holds is waited for before it is read
    // without writing; tests of a locked save pass a few milliseconds.
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 2000;

    // False when the file cannot be written this launch.
    bool open(const std::string& fullPath, int busyTimeoutMs = DEFAULT_BUSY_TIMEOUT_MS);
    void close();   // commits first
    const std::string& getPath() const { return path_; }
    bool isWritable() const { return db_ != nullptr && !readOnly_; }

    int getInt(const char* key, int defaultValue = 0);
    bool getBool(const char* key, bool defaultValue = false);
    void setInt(const char* key, int value);
    void setBool(const char* key, bool value);
    void erase(const char* key);
    bool commit();                                     // false when nothing could be committed (values stay pending)
    std::map<std::string, std::string> entries();      // every stored key, as text, sorted
    long getCommitCount() const { return commits_; }   // durable commits since open
    bool hasPending() const { return !pending_.empty(); }   // values changed and not yet on disk
    // A writable save that stops taking commits (a full disk, an I/O error):
    // called at the first failure after a good commit (once for a run of
    // failures). The values stay pending, and every later commit() tries them
    // all again.
    void setCommitFailureHandler(std::function<void()> handler) { onCommitFailure_ = std::move(handler); }
    bool isFailing() const { return failing_; }

    // One player action: holds commits back while it lives, and at the end of
    // the outermost transaction commits every value changed inside it (whether
    // commit() was called for it or not) in one durable commit, so a kill keeps
    // all of them or none.
    class Transaction {
    public:
        Transaction() : Transaction(getInstance()) {}
        explicit Transaction(SettingsStore* store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore* store_;
    };

private:
    SettingsStore() = default;
    ~SettingsStore();
    struct Value {
        std::string text;
        bool pending = false;
        bool erased = false;
    };
    enum class Opened { OK, NOT_A_STORE, LOCKED, CANNOT_OPEN };
    // READ_AS_IT_STANDS: read-only without the journal's files (SQLite's
    // "immutable"), for a save in a folder that cannot be written.
    enum class Access { WRITE, READ, READ_AS_IT_STANDS };
    void write(const char* key, std::string text);
    void markPending(const std::string& key, Value& v);
    Opened openDatabase(const std::string& fullPath, Access access, std::string& problem);
    Opened fail(int code, bool existed, std::string& problem);
    static std::map<std::string, std::string> readableValues(sqlite3* db);
    void moveAside(const std::string& fullPath, const std::string& problem);
    void closeDatabase();
    bool exec(const char* sql);
    bool failedToCommit();   // false, after telling the handler when this starts a run of failures
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::string path_;
    int busyTimeoutMs_ = DEFAULT_BUSY_TIMEOUT_MS;
    bool readOnly_ = false;
    std::map<std::string, Value> values_;          // the whole store, loaded at open
    std::vector<std::string> pending_;             // keys changed since the last commit, in order
    std::map<std::string, std::string> rescued_;   // what a damaged file still gave up, for the fresh store
    int transactionDepth_ = 0;
    long commits_ = 0;
    bool failing_ = false;   // the last commit of this writable save failed
    std::function<void()> onCommitFailure_;
};

}   // namespace eng
