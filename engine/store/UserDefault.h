#pragma once
// The settings store: integers and booleans by key, on SQLite (WAL,
// synchronous=FULL, one table "store(key TEXT PRIMARY KEY, value TEXT)").
// Setters change the value at once in memory, mark it pending and trace
// "store KEY=VALUE"; flush() commits every pending value in one durable
// transaction, so a value flushed before a crash is there after it. A file that
// is not a valid store (not a database, failing its quick check, or with a
// foreign schema) is moved aside ("NAME.corrupt-TIMESTAMP") with a log line and
// a fresh store is started. When no file can be opened at all the store keeps
// working in memory and says so in the log.
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();   // opens "<writable path>/UserDefault.sqlite" on first use
    static void resetForTesting();      // closes the store; the next getInstance() reopens

    bool open(const std::string& fullPath);   // false only when even a fresh store cannot be made
    void close();                              // flushes first
    const std::string& getPath() const { return path_; }

    int getIntegerForKey(const char* key, int defaultValue = 0);
    bool getBoolForKey(const char* key, bool defaultValue = false);
    void setIntegerForKey(const char* key, int value);
    void setBoolForKey(const char* key, bool value);
    void deleteValueForKey(const char* key);
    bool flush();                                   // false when the commit failed (values stay pending)
    std::map<std::string, std::string> entries();   // every stored key, as text, sorted

private:
    UserDefault() = default;
    ~UserDefault();
    struct Value { std::string text; bool pending = false; bool erased = false; };
    void write(const char* key, const std::string& text);
    enum class Opened { OK, NOT_A_STORE, CANNOT_OPEN };
    Opened openDatabase(const std::string& fullPath, std::string& problem);
    void moveAside(const std::string& fullPath, const std::string& problem);
    void closeDatabase();
    bool exec(const char* sql);
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::string path_;
    std::map<std::string, Value> values_;   // the whole store, loaded at open
    bool pending_ = false;
};

}  // namespace eng
