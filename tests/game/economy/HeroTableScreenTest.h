#pragma once
// TableScreenTest with the hero side loaded too: the gem bonuses, the hero
// animations (through the map elements) and the roster read back from each
// test's fresh store.
#include <string>

#include "data/CHeroInfo.h"
#include "game/economy/TableScreenTest.h"

class HeroTableScreenTest : public TableScreenTest {
protected:
    static void SetUpTestSuite() {
        TableScreenTest::SetUpTestSuite();
        static bool loaded = false;
        if (loaded) return;
        loaded = true;
        CGameData& data = *CSingleton<CGameData>::getInstance();
        data.loadSkillInfo();
        data.loadStageInfo();
        data.loadHeroSpine();
    }

    void SetUp() override {
        TableScreenTest::SetUp();
        heroes().load();
    }

    static CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }

    // Values written before the screen opens, as an earlier session left them.
    static void storeInt(const std::string& key, int value) {
        eng::UserDefault::getInstance()->setIntegerForKey(key.c_str(), value);
    }
    static void storeBool(const std::string& key, bool value) {
        eng::UserDefault::getInstance()->setBoolForKey(key.c_str(), value);
    }
    // Everything stored so far, read into the progress singletons.
    void reload() {
        eng::UserDefault::getInstance()->flush();
        reloadProgress();
        heroes().load();
    }
    static bool storedBool(const std::string& key) {
        testsupport::reopenStore();
        return eng::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
    }
};
