// A save that stops taking commits: the player is told once, play goes on, and
// the values are saved by the retry once the disk takes them again.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "src/misc/SaveFailureNotice.h"
#include "tests/game/support/ScreenTest.h"

namespace {

namespace fs = std::filesystem;

class SaveFailureNoticeTest : public ScreenTest {};

TEST_F(SaveFailureNoticeTest, AFullDiskIsToldOnceAndTheValuesAreSavedWhenItTakesThemAgain) {
    eng::SettingsStore::getInstance()->commit();   // opens the save
    const std::string folder = eng::FileUtils::getInstance().getWritablePath();
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        runScene();
        SaveFailureNotice::install();
        player().setMoney(10);
        trace_.clear();
        rlimit cap{};
        getrlimit(RLIMIT_FSIZE, &cap);
        const rlimit open = cap;
        std::uintmax_t largest = 0;
        for (const auto& e : fs::directory_iterator(folder)) largest = std::max(largest, fs::file_size(e.path()));
        cap.rlim_cur = largest;   // the save's files can grow no more: a full disk
        setrlimit(RLIMIT_FSIZE, &cap);
        for (int i = 0; i < 3000; ++i)
            eng::SettingsStore::getInstance()->setInt(("slot" + std::to_string(i)).c_str(), i);
        player().addMoney(5);
        frames(1);
        player().addMoney(5);   // still full: no second prompt
        frames(int(SaveFailureNotice::RETRY_SECONDS * 50));
        if (traced("prompt") != std::vector<std::string>{SaveFailureNotice::MESSAGE}) _exit(10);
        if (!traced("store").empty() || player().getMoney() != 20) _exit(11);
        setrlimit(RLIMIT_FSIZE, &open);
        frames(int(SaveFailureNotice::RETRY_SECONDS * 50));
        if (eng::SettingsStore::getInstance()->hasPending() || traced("prompt").size() != 1) _exit(12);
        eng::SettingsStore::resetForTesting();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    eng::SettingsStore::resetForTesting();
    EXPECT_EQ(eng::SettingsStore::getInstance()->getInt("money"), 20);
    EXPECT_EQ(eng::SettingsStore::getInstance()->getInt("slot2999"), 2999);
}

}   // namespace
