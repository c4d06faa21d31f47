/*
 * Checks that named values kept in an SQLite table survive reopening, SIGKILL, capped file sizes,
 * locks held elsewhere, missing write permission and damaged content. Values are set in memory,
 * readable at once, and reach the disk on commit; reopening then shows what was kept. The store is
 * one instance per process, so the fixture resets it around each test, and it is closed before a
 * child is forked. Children report through a pipe or their exit code. For files that can't be used
 * as they are, the tests look for a renamed copy or compare the bytes with those from before.
 */
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using eng::SettingsStore;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and a closed store at both ends, so no values or open connection
// pass from one test to the next.
class StoreTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp{"bl-store"};
    // Both are built from tmp, which must therefore stay declared above them.
    const std::string dir = tmp.str(), path = tmp.file("progress.sqlite");

    void SetUp() override { SettingsStore::resetForTesting(); }
    void TearDown() override { SettingsStore::resetForTesting(); }
    SettingsStore* store() {
        SettingsStore* s = SettingsStore::getInstance();
        // Opens just once per reset: later calls in a test get the same connection with its
        // pending values. Opening again here would blur the difference between memory and disk.
        if (s->getPath() != path) s->open(path);
        return s;
    }
    // The store for a save another process holds: its wait runs out at once.
    SettingsStore* storeWithoutWaiting() {
        SettingsStore* s = SettingsStore::getInstance();
        s->open(path, 10);
        return s;
    }
    // Drops the instance first, so what is read afterwards comes from the file and not from
    // memory.
    SettingsStore* reopen() {
        SettingsStore::resetForTesting();
        return store();
    }
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // Finding the prefix at position 0 means the name starts with it; the save itself and
            // its "-wal" file don't match.
            if (name.rfind("progress.sqlite.corrupt-", 0) == 0) found.push_back(name);
        }
        return found;
    }
    // Runs `body` in a child that reports through the pipe, and kills it with
    // SIGKILL once `reports` lines have arrived. Returns the lines.
    std::vector<std::string> killChildAfter(int reports, const std::function<void(FILE*)>& body) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        // An SQLite connection must not be carried across a fork, so the store is closed here and
        // the child opens its own.
        SettingsStore::resetForTesting();
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            // Unbuffered, so each line reaches the parent as soon as it is written. Buffered text
            // would be lost with the SIGKILL, and the parent would wait for it in vain.
            setvbuf(out, nullptr, _IONBF, 0);
            body(out);
            // Holds the child here until it is killed; returning would run the rest of the test a
            // second time in the child.
            for (;;) pause();
        }
        // With the parent's copy of the write end closed, fgets sees the end of the pipe if the
        // child dies early, instead of blocking.
        close(fds[1]);
        FILE* in = fdopen(fds[0], "r");
        std::vector<std::string> lines;
        char buf[128];
        while (int(lines.size()) < reports && fgets(buf, sizeof buf, in)) lines.emplace_back(buf);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that ended by itself would not show what a kill leaves behind, so the cause of
        // death is checked too.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        fclose(in);
        return lines;
    }
    // Runs `body` in a child process that cannot write files it does not own
    // (root is given up for nobody); returns the child's exit code.
    int runUnprivileged(const std::function<int()>& body) {
        // Others may list and enter the folder but not create, rename or delete anything in it,
        // which rules out journal files and moving a save aside.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        SettingsStore::resetForTesting();
        pid_t pid = fork();
        if (pid == 0) {
            // Groups go first, since after setuid the process may no longer change them. Exit code
            // 90 marks a failure to give up root, apart from the codes that body returns.
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
            const int code = body();
            SettingsStore::resetForTesting();
            // Leaves without running the test framework's clean-up, which belongs to the parent;
            // the store has been closed just above.
            _exit(code);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // 99 stands for a child that did not exit normally, for example one ended by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    }
    // A save made in the older rollback-journal mode, as an earlier build left
    // it, or in WAL mode closed cleanly (no journal files beside it).
    void writeRollbackJournalSave(const std::map<std::string, std::string>& values, const char* mode = "DELETE") {
        // Written through SQLite directly, so the file's state does not depend on the store under
        // test. Keys and values go into the SQL text unescaped and must not contain a single
        // quote.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string schema =
            std::string("PRAGMA journal_mode=") + mode + "; CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT)";
        sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
        for (const auto& [k, v] : values) {
            const std::string sql = "INSERT INTO store VALUES ('" + k + "', '" + v + "')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        // Closing the last connection in WAL mode folds the log into the file and removes the
        // journal files.
        sqlite3_close(db);
    }
    std::string bytesOf(const std::string& file) const {
        std::ifstream f(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

// Another process with the save open, holding `sql`'s lock until killed.
class LockHolder {
public:
    // Returns only after the child has reported the outcome of its statement, so the lock is
    // already held when the test goes on.
    LockHolder(const std::string& path, const char* sql) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            if (write(fds[1], ok ? "y" : "n", 1) != 1) _exit(1);
            // The transaction is left open on purpose: the lock lasts as long as this process, and
            // its insert is not committed.
            for (;;) pause();
        }
        close(fds[1]);
        char c = 0;
        EXPECT_EQ(read(fds[0], &c, 1), 1);
        EXPECT_EQ(c, 'y') << sql;
        close(fds[0]);
    }
    ~LockHolder() { release(); }
    // Killing the holder makes the system drop its file locks, and waiting for it ensures they are
    // gone before the caller continues. Clearing pid_ lets the destructor run after an explicit
    // release without signalling that process number again.
    void release() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

TEST_F(StoreTest, ValuesDefaultsAndDeletionSurviveReopening) {
    std::vector<std::string> traced;
    eng::trace::setEnabled(true);
    eng::trace::setSink([&](const std::string& line) { traced.push_back(line); });
    SettingsStore* s = store();
    EXPECT_EQ(s->getInt("missing", 17), 17);
    EXPECT_TRUE(s->getBool("missing", true));
    s->setInt("money", -250);
    s->setBool("sound", false);
    s->setInt("gone", 1);
    EXPECT_EQ(s->getInt("money"), -250);   // at once, before any commit
    EXPECT_TRUE(s->commit());
    s->erase("gone");
    s->commit();
    eng::trace::setSink(nullptr);
    eng::trace::setEnabled(false);
    // Lines come in the order of the writes, not of the keys, and the deletion adds none.
    EXPECT_EQ(traced, (std::vector<std::string>{"0 store money=-250", "0 store sound=false", "0 store gone=1"}));

    s = reopen();
    EXPECT_EQ(s->getInt("money"), -250);
    EXPECT_FALSE(s->getBool("sound", true));
    EXPECT_EQ(s->getInt("gone", 5), 5);
    // Values are held as text, whatever their type, and the deleted key is absent.
    EXPECT_EQ(s->entries(), (std::map<std::string, std::string>{{"money", "-250"}, {"sound", "false"}}));
}

TEST_F(StoreTest, UnflushedValuesAreNotOnDiskFlushedOnesAre) {
    store()->setInt("a", 1);
    store()->commit();
    store()->setInt("b", 2);
    // Another connection sees only the committed value.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Joins the keys into one string: "a" alone, where a written "b" would make it longer.
    sqlite3_prepare_v2(db, "SELECT group_concat(key) FROM store", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "a");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A save that can grow no more (its files capped, as a full disk would): the
// commit fails, the handler hears it once for the whole run of failures, the
// values stay pending and are all saved by the first commit that succeeds.
TEST_F(StoreTest, ACommitThatCannotGrowTheSaveKeepsItsValuesAndTellsOnce) {
    const std::string p = path, d = dir;
    // The test body runs in a child because the size limit applies to a whole process. Its exit
    // code, 10 to 14, tells the parent which step failed.
    SettingsStore::resetForTesting();
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);   // a write past the cap fails instead of killing
        SettingsStore* s = SettingsStore::getInstance();
        if (!s->open(p)) _exit(10);
        int told = 0;
        s->setCommitFailureHandler([&told] { ++told; });
        s->setInt("coins", 1);
        if (!s->commit()) _exit(11);
        rlimit cap{};
        getrlimit(RLIMIT_FSIZE, &cap);
        const rlimit open = cap;
        std::uintmax_t largest = 0;
        // The limit applies to each file by itself, so capping it at the largest size leaves that
        // file no room to grow. Only the soft limit is lowered, which lets the process raise it
        // again later.
        for (const auto& e : fs::directory_iterator(d)) largest = std::max(largest, fs::file_size(e.path()));
        cap.rlim_cur = largest;
        setrlimit(RLIMIT_FSIZE, &cap);
        s->setInt("coins", 2);
        // Enough new values that the commit needs more room than the capped files offer.
        for (int i = 0; i < 3000; ++i) s->setInt(("slot" + std::to_string(i)).c_str(), i);
        if (s->commit() || s->commit()) _exit(12);
        s->setBool("more", true);
        if (s->commit() || !s->isFailing() || !s->hasPending() || told != 1) _exit(13);
        setrlimit(RLIMIT_FSIZE, &open);
        // One commit writes everything that piled up over three failed ones, and told stays at 1
        // because success is not reported to the handler.
        if (!s->commit() || s->isFailing() || s->hasPending() || told != 1) _exit(14);
        SettingsStore::resetForTesting();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    SettingsStore* s = reopen();
    EXPECT_EQ(s->getInt("coins"), 2);
    EXPECT_EQ(s->getInt("slot2999"), 2999);
    EXPECT_TRUE(s->getBool("more"));
}

TEST_F(StoreTest, ValueFlushedJustBeforeSigkillIsKept) {
    const std::string p = path;
    auto lines = killChildAfter(1, [p](FILE* out) {
        SettingsStore* s = SettingsStore::getInstance();
        s->open(p);
        s->setInt("stage", 12);
        s->setBool("guideDone", true);
        s->commit();
        s->setInt("unflushed", 99);
        // Reported after the uncommitted write, so the kill arrives while "unflushed" exists in
        // memory and is missing from the disk.
        std::fputs("committed\n", out);
    });
    ASSERT_EQ(lines.size(), 1u);
    SettingsStore* s = reopen();
    EXPECT_EQ(s->getInt("stage"), 12);
    EXPECT_TRUE(s->getBool("guideDone"));
    EXPECT_EQ(s->getInt("unflushed", -1), -1);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(StoreTest, KillDuringATightWriteLoopKeepsEveryReportedValue) {
    const std::string p = path;
    auto lines = killChildAfter(300, [p](FILE* out) {
        SettingsStore* s = SettingsStore::getInstance();
        s->open(p);
        char key[16];
        for (int i = 1;; ++i) {
            std::snprintf(key, sizeof key, "v%d", i % 64);
            s->setInt(key, i);
            s->setInt("counter", i);
            // A number is reported only once its commit has succeeded, so each line the parent
            // reads stands for a value that must be found later.
            if (s->commit()) std::fprintf(out, "%d\n", i);
        }
    });
    ASSERT_EQ(lines.size(), 300u);
    const int last = std::stoi(lines.back());
    SettingsStore* s = reopen();
    EXPECT_TRUE(asideFiles().empty());
    const int counter = s->getInt("counter");
    // The kill may come after a commit but before its report, so the counter can be ahead of the
    // last line, though not behind it.
    EXPECT_GE(counter, last);
    // Every slot holds the newest value written to it up to the counter.
    char key[16];
    for (int slot = 0; slot < 64; ++slot) {
        // Goes back from counter to the nearest number that falls in this slot. With counter 305
        // and slot 60, 245 % 64 is 53, and 305 - 53 = 252, which is 3 * 64 + 60. Adding 64 keeps
        // the remainder from being negative; a result below 1 means the slot was not written.
        int newest = counter - ((counter - slot) % 64 + 64) % 64;
        std::snprintf(key, sizeof key, "v%d", slot);
        if (newest >= 1) {
            EXPECT_EQ(s->getInt(key), newest) << key;
        }
    }
}

TEST_F(StoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    {
        std::ofstream f(path, std::ios::binary);
        for (int i = 0; i < 200; ++i) f << "this is not a database at all ";
    }
    SettingsStore* s = store();
    EXPECT_TRUE(s->entries().empty());
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The text is 30 bytes long and written 200 times, so the size shows that the whole file was
    // set aside.
    EXPECT_EQ(fs::file_size(dir + "/" + aside[0]), 200u * 30u);
    s->setInt("fresh", 3);
    s->commit();
    EXPECT_EQ(reopen()->getInt("fresh"), 3);
}

// A schema that is not ours is set aside; whatever it still reads as keys and
// values goes on in the fresh store.
TEST_F(StoreTest, ForeignSchemaIsMovedAsideAndItsReadableValuesCarriedOver) {
    struct Case {
        const char* schema;
        const char* rescuedCoins;   // nullptr: nothing readable
    };
    // In turn: other column names, one column too many, a view in place of the table, and the
    // right table with a trigger that empties it after each insert. The last shows that matching
    // columns are not enough to accept a file.
    const Case cases[] = {
        {"CREATE TABLE store (k TEXT, v TEXT, extra INT)", nullptr},
        {"CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT, extra INT);"
         "INSERT INTO store VALUES ('coins', '900', 1)",
         "900"},
        {"CREATE TABLE kept (key TEXT, value TEXT); CREATE VIEW store AS SELECT key, value FROM kept;"
         "INSERT INTO kept VALUES ('coins', '901')",
         "901"},
        {"CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT); INSERT INTO store VALUES ('coins', '902');"
         "CREATE TRIGGER wipe AFTER INSERT ON store BEGIN DELETE FROM store; END",
         "902"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        SettingsStore::resetForTesting();
        // Clears the previous case's save and its set-aside copy, so the count of one below
        // belongs to this case alone.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        SettingsStore* s = store();
        EXPECT_EQ(asideFiles().size(), 1u);
        EXPECT_EQ(s->getInt("coins", -1), c.rescuedCoins ? std::atoi(c.rescuedCoins) : -1);
        s->setInt("x", 1);
        EXPECT_TRUE(s->commit());
        SettingsStore* again = reopen();
        EXPECT_EQ(again->getInt("x"), 1);
        // Read after another reopening, so the carried-over value must be in the fresh file and
        // not just in memory.
        EXPECT_EQ(again->getInt("coins", -1), c.rescuedCoins ? std::atoi(c.rescuedCoins) : -1);
    }
}

TEST_F(StoreTest, DamagedPagesAreMovedAside) {
    {
        SettingsStore* s = store();
        for (int i = 0; i < 2000; ++i) s->setInt(("key" + std::to_string(i)).c_str(), i);
        s->commit();
        SettingsStore::resetForTesting();   // checkpoints the journal into the file
    }
    // Makes sure there are pages beyond the first to damage; a smaller save would leave the test
    // without a subject.
    ASSERT_GT(fs::file_size(path), 3 * 4096u);
    {
        // Everything after the first page: the header still says "database".
        const auto size = fs::file_size(path);
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        for (auto i = 4096u; i < size; ++i) f.put(char(0xA5));
    }
    SettingsStore* s = store();
    EXPECT_EQ(asideFiles().size(), 1u);
    // The rows lay in the overwritten pages, so unlike a foreign schema there is nothing to carry
    // over.
    EXPECT_TRUE(s->entries().empty());
}

// The index page of another store in place of its own: every page is sound,
// so only the full integrity check sees the index and the table disagree.
TEST_F(StoreTest, StoreWithAnIndexOutOfStepIsMovedAsideAndItsValuesCarriedOver) {
    const std::string other = tmp.file("other.sqlite");
    for (const auto& [file, keys] : std::map<std::string, std::vector<std::string>>{{path, {"coins", "gold", "level"}},
                                                                                    {other, {"xa", "xb", "xc"}}}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, nullptr);
        for (const std::string& key : keys) {
            sqlite3_exec(db, ("INSERT INTO store VALUES ('" + key + "', '7')").c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    std::string bytes = bytesOf(path);
    // The offsets below rely on this layout of three pages of 4096 bytes each.
    ASSERT_EQ(bytes.size(), 3 * 4096u);   // the schema, the table, the key index
    // Bytes 8192 to 12287 now hold an index of "xa", "xb" and "xc", while the table still lists
    // "coins", "gold" and "level".
    bytes.replace(2 * 4096, 4096, bytesOf(other).substr(2 * 4096, 4096));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    SettingsStore* s = store();
    EXPECT_TRUE(s->isWritable());
    EXPECT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(s->getInt("coins"), 7);
    s->setInt("coins", 8);
    EXPECT_TRUE(s->commit());
    // All three rows come from the table; the foreign index keys leave no trace, and the later
    // change to "coins" is kept.
    EXPECT_EQ(reopen()->entries(), (std::map<std::string, std::string>{{"coins", "8"}, {"gold", "7"}, {"level", "7"}}));
}

// The folder does not exist and can't be created under /proc. Both open and commit report failure,
// yet values set in this run can be read back.
TEST_F(StoreTest, UnopenableLocationKeepsWorkingInMemory) {
    SettingsStore* s = SettingsStore::getInstance();
    EXPECT_FALSE(s->open("/proc/no-such-dir/progress.sqlite"));
    s->setInt("k", 4);
    EXPECT_EQ(s->getInt("k"), 4);
    EXPECT_FALSE(s->commit());
}

// A save in use elsewhere is the player's: it is waited for, then read as far
// as the other process allows, and never set aside or changed.
TEST_F(StoreTest, SaveLockedExclusivelyByAnotherProcessIsLeftUntouched) {
    writeRollbackJournalSave({{"coins", "900"}});
    const std::string before = bytesOf(path);
    // In rollback-journal mode an exclusive transaction shuts out readers as well, so the store
    // can't even load the 900.
    LockHolder holder(path, "BEGIN EXCLUSIVE; INSERT INTO store VALUES ('other', '1')");
    testsupport::LogCapture logs;
    SettingsStore* s = storeWithoutWaiting();
    EXPECT_FALSE(s->isWritable());
    s->setInt("coins", 5);   // kept in memory for this launch
    EXPECT_EQ(s->getInt("coins"), 5);
    EXPECT_FALSE(s->commit());
    EXPECT_TRUE(logs.contains("busy in another process"));
    holder.release();
    SettingsStore::resetForTesting();
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(bytesOf(path), before);
    // Neither the 5 set in memory nor the holder's uncommitted insert has reached the file.
    EXPECT_EQ(store()->getInt("coins"), 900);
}

TEST_F(StoreTest, SaveWithAWriterElsewhereIsReadAndCommitsOnceTheWriterIsGone) {
    store()->setInt("coins", 900);
    store()->commit();
    SettingsStore::resetForTesting();
    // An immediate transaction blocks other writers but still lets readers in, so here the 900 can
    // be loaded.
    LockHolder holder(path, "BEGIN IMMEDIATE; INSERT INTO store VALUES ('other', '1')");
    std::vector<std::string> traced;
    eng::trace::setEnabled(true);
    eng::trace::setSink([&](const std::string& line) {
        if (line.find(" store ") != std::string::npos) traced.push_back(line);
    });
    SettingsStore* s = storeWithoutWaiting();
    EXPECT_EQ(s->getInt("coins"), 900);
    s->setInt("coins", 901);
    EXPECT_FALSE(s->commit());
    EXPECT_TRUE(traced.empty());   // nothing is reported before it is on disk
    holder.release();
    // The same connection succeeds without the value being set again: the failed commit left 901
    // pending, and it is traced now, once.
    EXPECT_TRUE(s->commit());
    eng::trace::setSink(nullptr);
    eng::trace::setEnabled(false);
    EXPECT_EQ(traced, (std::vector<std::string>{"0 store coins=901"}));
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(reopen()->getInt("coins"), 901);
}

// In a folder it may not write, with no journal files beside it: in either
// journal mode the save is read, and left exactly as it was.
TEST_F(StoreTest, ReadOnlySaveIsReadAndKept) {
    // A WAL save needs its own case, because reading one normally creates files beside it, which
    // this folder does not allow.
    for (const char* mode : {"DELETE", "WAL"}) {
        SCOPED_TRACE(mode);
        if (fs::exists(path)) fs::remove(path);
        writeRollbackJournalSave({{"coins", "900"}, {"sonudOn", "true"}}, mode);
        ASSERT_FALSE(fs::exists(path + "-wal"));
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::string before = bytesOf(path);
        const std::string p = path;
        // Exit code 1 means the save could not be read; 2 means that a commit claimed success or
        // the new value was lost from memory.
        const int code = runUnprivileged([p] {
            SettingsStore* s = SettingsStore::getInstance();
            s->open(p);
            if (s->getInt("coins") != 900 || !s->getBool("sonudOn")) return 1;
            s->setInt("coins", 1000);
            if (s->commit() || s->getInt("coins") != 1000) return 2;
            return 0;
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(bytesOf(path), before);
        // Reading the WAL save must not leave a log file behind.
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
}

TEST_F(StoreTest, GarbageThatCannotBeMovedAsideIsNeverDeleted) {
    { std::ofstream(path, std::ios::binary) << "not a database, but not ours to delete either"; }
    const std::string before = bytesOf(path);
    const std::string p = path;
    // The folder can't be written, so the file can't be renamed. The store has to work from memory
    // and leave the bytes alone.
    EXPECT_EQ(runUnprivileged([p] {
                  SettingsStore* s = SettingsStore::getInstance();
                  s->open(p);
                  s->setInt("k", 1);
                  return s->getInt("k") == 1 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(StoreTest, IntegersOutsideTheIntRangeAreClampedWithALogLine) {
    // "big" and "small" lie one step outside the int range, "edge" is the largest int, and "huge"
    // does not fit in 64 bits either.
    writeRollbackJournalSave(
        {{"big", "2147483648"}, {"small", "-2147483649"}, {"huge", "99999999999999999999"}, {"edge", "2147483647"}});
    testsupport::LogCapture logs;
    SettingsStore* s = store();
    EXPECT_EQ(s->getInt("big"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so a plain -2147483648
    // would have a wider type.
    EXPECT_EQ(s->getInt("small"), -2147483647 - 1);
    EXPECT_EQ(s->getInt("huge"), 2147483647);
    EXPECT_EQ(s->getInt("edge"), 2147483647);
    EXPECT_TRUE(logs.contains(path + ": key \"big\" holds 2147483648, outside the integer range"));
    EXPECT_FALSE(logs.contains("\"edge\""));
}

// Flushes inside a transaction become one commit at its end, reported then;
// a value changed inside it and never committed is part of that commit too.
TEST_F(StoreTest, TransactionCommitsOnceAtItsEnd) {
    SettingsStore* s = store();
    std::vector<std::string> traced;
    eng::trace::setEnabled(true);
    eng::trace::setSink([&](const std::string& line) { traced.push_back(line); });
    const long before = s->getCommitCount();
    {
        SettingsStore::Transaction outer(s);
        for (int i = 0; i < 50; ++i) {
            // Ending an inner transaction does not write while the outer one is open; only the
            // outermost end does.
            SettingsStore::Transaction inner(s);
            s->setInt(("hero" + std::to_string(i)).c_str(), i);
            // Returns true although nothing is on disk yet: inside a transaction the commit is
            // only noted, as the unchanged count below shows.
            EXPECT_TRUE(s->commit());
        }
        s->setBool("unflushed", true);
        EXPECT_EQ(s->getCommitCount(), before);
        EXPECT_TRUE(traced.empty());
    }
    eng::trace::setSink(nullptr);
    eng::trace::setEnabled(false);
    EXPECT_EQ(s->getCommitCount(), before + 1);
    // Fifty "hero" values and "unflushed", reported once the single commit is done.
    EXPECT_EQ(traced.size(), 51u);
    EXPECT_EQ(reopen()->getInt("hero49"), 49);
    EXPECT_TRUE(reopen()->getBool("unflushed"));
}

}   // namespace
