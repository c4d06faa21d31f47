// The old-named save moves to the store's file on the first launch that finds
// it: all of its progress, with what its write-ahead log still held, and
// never lost, whether another connection holds it or the move is cut short.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/SaveFileMove.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempDir.h"

using eng::SettingsStore;
namespace fs = std::filesystem;

namespace {

constexpr int KEYS = 4000;

class SaveFileMoveTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp{"bl-savemove"};
    const std::string folder = tmp.str() + "/";
    const std::string oldPath = folder + eng::OLD_SAVE_NAME, newPath = folder + eng::SAVE_NAME;

    void SetUp() override { SettingsStore::resetForTesting(); }
    void TearDown() override { SettingsStore::resetForTesting(); }

    // An old save as a killed game leaves it: the last commits still in its
    // write-ahead log, the journal files beside it.
    void writeOldSave() {
        const pid_t pid = fork();
        if (pid == 0) {
            SettingsStore* s = SettingsStore::getInstance();
            s->open(oldPath);
            for (int i = 0; i < KEYS; ++i) s->setInt(("key" + std::to_string(i)).c_str(), i * 7);
            s->setBool("soundOn", true);
            s->commit();
            _exit(0);   // no close: the log is not folded into the file
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(fs::exists(oldPath + "-wal"));
    }
    // Opens the store where a launch would, and checks every value is there.
    void expectAllProgressAt(const std::string& expectedPath) {
        SettingsStore::resetForTesting();
        const std::string path = eng::settingsStorePath(folder);
        EXPECT_EQ(path, expectedPath);
        SettingsStore* s = SettingsStore::getInstance();
        s->open(path);
        int wrong = 0;
        for (int i = 0; i < KEYS; ++i) wrong += s->getInt(("key" + std::to_string(i)).c_str(), -1) != i * 7;
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(s->getBool("soundOn"));
        SettingsStore::resetForTesting();
    }
};

TEST_F(SaveFileMoveTest, AnOldSaveMovesWithWhatItsLogHeldAndLeavesNothingBehind) {
    writeOldSave();
    expectAllProgressAt(newPath);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(oldPath + suffix)) << suffix;
    EXPECT_FALSE(fs::exists(newPath + ".moving"));
    // Later launches find nothing more to move.
    EXPECT_EQ(eng::moveOldSave(oldPath, newPath), eng::SaveMove::NOTHING);
}

TEST_F(SaveFileMoveTest, MovesCutShortFinishOnTheNextLaunch) {
    struct Case {
        const char* name;
        bool staleCopy;     // a ".moving" copy left half written
        bool renamedCopy;   // the copy already under the new name, the old not yet removed
    };
    for (const Case c : {Case{"stale copy", true, false}, Case{"renamed, not cleaned up", false, true}}) {
        SCOPED_TRACE(c.name);
        tmp.clear();
        writeOldSave();
        if (c.staleCopy) {
            // What a kill in the middle of the copy leaves: a truncated file.
            fs::copy_file(oldPath, newPath + ".moving");
            fs::resize_file(newPath + ".moving", 1024);
        }
        if (c.renamedCopy) {
            // Folded and copied, as the move does it, then cut before the clean-up.
            sqlite3* db = nullptr;
            sqlite3_open(oldPath.c_str(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            fs::copy_file(oldPath, newPath);
        }
        expectAllProgressAt(newPath);
        EXPECT_FALSE(fs::exists(oldPath));
        EXPECT_FALSE(fs::exists(newPath + ".moving"));
    }
}

TEST_F(SaveFileMoveTest, AnOldSaveHeldByAnotherConnectionIsReadWhereItIsAndMovedLater) {
    writeOldSave();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(oldPath.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM store;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(eng::moveOldSave(oldPath, newPath), eng::SaveMove::KEPT);
    EXPECT_FALSE(fs::exists(newPath));
    expectAllProgressAt(oldPath);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    expectAllProgressAt(newPath);
    EXPECT_FALSE(fs::exists(oldPath));
}

TEST_F(SaveFileMoveTest, ANewSaveBesideADifferentOldOneWinsAndTheOldOneIsKept) {
    writeOldSave();
    {
        SettingsStore* s = SettingsStore::getInstance();
        s->open(newPath);
        s->setInt("fresh", 1);
        s->commit();
        SettingsStore::resetForTesting();
    }
    EXPECT_EQ(eng::settingsStorePath(folder), newPath);
    EXPECT_TRUE(fs::exists(oldPath));   // not ours to throw away
}

TEST_F(SaveFileMoveTest, AKillAtAnyInstantOfTheMoveLosesNothing) {
    // Kills spread over a whole move, as long as an uninterrupted one takes
    // from the fork: each launch after a kill must find every value.
    const auto moveInChild = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            eng::settingsStorePath(folder);
            _exit(0);
        }
        return pid;
    };
    writeOldSave();
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(moveInChild(), &status, 0);
    const long span =
        long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    srand48(7);
    int cutMidway = 0;
    for (int round = 0; round < 40; ++round) {
        tmp.clear();
        writeOldSave();
        const pid_t pid = moveInChild();
        usleep(useconds_t(lrand48() % (span + 1)));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        // Cut while the old save was already folded, copied or renamed.
        cutMidway += WIFSIGNALED(status) &&
                     (fs::exists(newPath) || fs::exists(newPath + ".moving") || !fs::exists(oldPath + "-wal"));
        expectAllProgressAt(newPath);
    }
    RecordProperty("cut_midway", cutMidway);
    RecordProperty("move_us", int(span));
}

}   // namespace
