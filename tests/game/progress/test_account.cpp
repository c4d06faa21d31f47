// The player's account: first-launch defaults, guards, flushes and restarts.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "src/app/CTools.h"
#include "src/progress/CPlayerInfo.h"
#include "tests/game/TestSupport.h"

namespace {

// The redraw flag belongs to the CTools singleton, which outlives each test, so SetUp lowers it
// along with giving the test an empty store.
class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshStore(dir.path());
        CTools::getInstance()->setPinfoOn(false);
    }
    // The fallback is a number no test stores, so a missing key cannot pass for a stored value.
    int stored(const char* key) { return eng::SettingsStore::getInstance()->getInt(key, -12345); }
    testsupport::TempDir dir;
};

TEST_F(AccountTest, FirstLaunchDefaults) {
    CPlayerInfo account;
    EXPECT_EQ(account.getMoney(), 0);
    EXPECT_EQ(account.getGold(), 0);
    // The only number here that does not start at 0; the restart test counts on it (100 - 10 =
    // 90).
    EXPECT_EQ(account.getTili(), 100);
    EXPECT_EQ(account.getBattlePower(), 0);
    EXPECT_EQ(account.getUseHeroId(), 0);
    EXPECT_EQ(account.getWinGameLevelID(), 0);
    EXPECT_FALSE(account.getLayerOpenType() || account.getWuJinStageOn() || account.getWinGameType() ||
                 account.getGamingShopType() || account.getFuHuoOn());
    EXPECT_TRUE(account.getItemIDorNum().empty());
}

TEST_F(AccountTest, PersistedSettersAndAdders) {
    struct Case {
        const char* name;
        // Member pointers let one test body run over all four balances; key is the name the value
        // has in the store.
        void (CPlayerInfo::*set)(int);
        void (CPlayerInfo::*add)(int);
        int (CPlayerInfo::*get)() const;
        const char* key;
    };
    const Case cases[] = {
        {"money", &CPlayerInfo::setMoney, &CPlayerInfo::addMoney, &CPlayerInfo::getMoney, "money"},
        {"gold", &CPlayerInfo::setGold, &CPlayerInfo::addGold, &CPlayerInfo::getGold, "gold"},
        {"tili", &CPlayerInfo::setTili, &CPlayerInfo::addTili, &CPlayerInfo::getTili, "tili"},
        {"battlePower", &CPlayerInfo::setBattlePower, &CPlayerInfo::addBattlePower, &CPlayerInfo::getBattlePower,
         "battlePower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerInfo account;
        (account.*c.set)(0);
        // Lowered again because the setter just called may have raised it; from here a raised flag
        // can only come from the calls below.
        CTools::getInstance()->setPinfoOn(false);

        (account.*c.set)(-1);   // ignored: value, store and redraw flag unchanged
        EXPECT_EQ((account.*c.get)(), 0);
        EXPECT_FALSE(CTools::getInstance()->getPinfoOn());

        (account.*c.add)(-1);   // adders never refuse: a negative balance is stored
        EXPECT_EQ((account.*c.get)(), -1);
        EXPECT_EQ(stored(c.key), -1);
        EXPECT_TRUE(CTools::getInstance()->getPinfoOn());

        (account.*c.set)(250);
        // A stored negative does not block the setter: 250 replaces the -1.
        EXPECT_EQ(stored(c.key), 250);
    }
}

TEST_F(AccountTest, WonLevelIsStoredWithoutRedrawingTheHub) {
    CPlayerInfo account;
    account.setWinGameLevelID(4);
    account.setWinGameLevelID(-2);
    EXPECT_EQ(account.getWinGameLevelID(), 4);
    EXPECT_EQ(stored("winGameLevelID"), 4);
    // Still down after two calls to the level setter; setUseHeroId then raises it, which shows
    // that the flag does work for stored values.
    EXPECT_FALSE(CTools::getInstance()->getPinfoOn());
    account.setUseHeroId(3);
    EXPECT_EQ(stored("useHeroId"), 3);
    EXPECT_TRUE(CTools::getInstance()->getPinfoOn());
}

TEST_F(AccountTest, TransientValuesIgnoreNegativesAndAreNotStored) {
    CPlayerInfo account;
    const std::pair<void (CPlayerInfo::*)(int), int (CPlayerInfo::*)() const> fields[] = {
        {&CPlayerInfo::setDistance, &CPlayerInfo::getDistance},
        {&CPlayerInfo::setKillEnemy, &CPlayerInfo::getKillEnemy},
        {&CPlayerInfo::setObstacle, &CPlayerInfo::getObstacle},
        {&CPlayerInfo::setIncreaseMoney, &CPlayerInfo::getIncreaseMoney},
        {&CPlayerInfo::setJingYan, &CPlayerInfo::getJingYan},
        {&CPlayerInfo::setTouchGameLevelID, &CPlayerInfo::getTouchGameLevelID},
    };
    for (const auto& [set, get] : fields) {
        (account.*set)(9);
        (account.*set)(-1);
        EXPECT_EQ((account.*get)(), 9);
    }
    // This counts the whole store, so it also shows that constructing the account writes no
    // defaults.
    EXPECT_EQ(eng::SettingsStore::getInstance()->entries().size(), 0u);
}

TEST_F(AccountTest, EmptyDropListKeepsThePreviousRun) {
    CPlayerInfo account;
    _DropItem gem{36, 2};
    account.setItemIDorNum({&gem});
    // An empty list does not clear the drops: the one entry set before it stays.
    account.setItemIDorNum({});
    ASSERT_EQ(account.getItemIDorNum().size(), 1u);
    // The account hands back the caller's own pointer, not a copy, so a drop item must live as
    // long as anyone reads this list.
    EXPECT_EQ(account.getItemIDorNum()[0], &gem);
}

TEST_F(AccountTest, ValuesComeBackAfterARestart) {
    {
        // The inner scope ends this account before the store is reopened, so the second one can
        // get its values only from the store.
        CPlayerInfo account;
        account.addMoney(1500);
        account.addGold(7);
        account.addTili(-10);
        account.setUseHeroId(2);
        account.setWinGameLevelID(5);
    }
    testsupport::reopenStore();
    CPlayerInfo again;
    EXPECT_EQ(again.getMoney(), 1500);
    EXPECT_EQ(again.getGold(), 7);
    EXPECT_EQ(again.getTili(), 90);
    EXPECT_EQ(again.getUseHeroId(), 2);
    EXPECT_EQ(again.getWinGameLevelID(), 5);
}

TEST_F(AccountTest, EveryWriteIsDurableWithoutAnOrderlyExit) {
    // The child works on its own copy of the process memory, so whatever the parent sees later
    // must have gone through the disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CPlayerInfo account;   // the child opens the store itself
        account.addMoney(321);
        account.setTili(55);
        // Leaving here also keeps the child from running the rest of this test and the tests after
        // it.
        _exit(0);   // no destructors, no close: only flushed data survives
    }
    int status = 0;
    // Waiting makes sure that the child's writes are over before the parent reads. WIFEXITED is
    // false if a signal ended the child, so a crash there is not taken for lost data.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Reopened so that the parent reads the store as the child left it.
    testsupport::reopenStore();
    CPlayerInfo account;
    EXPECT_EQ(account.getMoney(), 321);
    EXPECT_EQ(account.getTili(), 55);
}

}   // namespace
