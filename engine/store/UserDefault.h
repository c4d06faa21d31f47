#pragma once
// The settings store: integers and booleans by key, on SQLite (WAL,
// synchronous=FULL). Setters change the value at once in memory and mark it
// pending; flush() commits every pending value in one durable transaction, so a
// value flushed before a crash is there after it. A file that is not a valid
// store is moved aside ("NAME.corrupt-TIMESTAMP") with a log line and a fresh
// store is started.
#include <map>
#include <string>

struct sqlite3;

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
    void flush();
    std::map<std::string, std::string> entries();   // every stored key, as text, sorted

private:
    UserDefault() = default;
    ~UserDefault();
    struct Value { std::string text; bool pending = false; bool erased = false; };
    void write(const char* key, const std::string& text);
    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, Value> values_;   // the whole store, loaded at open
};

}  // namespace eng
