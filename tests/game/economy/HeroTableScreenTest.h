#pragma once
// TableScreenTest with helpers to seed the hero side (roster, levels, gems)
// as an earlier session left it.
#include <string>

#include "tests/game/economy/TableScreenTest.h"

class HeroTableScreenTest : public TableScreenTest {
protected:
    // Values written before the screen opens, as an earlier session left them.
    static void storeInt(const std::string& key, int value) {
        eng::SettingsStore::getInstance()->setInt(key.c_str(), value);
    }
    static void storeBool(const std::string& key, bool value) {
        eng::SettingsStore::getInstance()->setBool(key.c_str(), value);
    }
    // Everything stored so far, read into the progress singletons.
    void reload() {
        eng::SettingsStore::getInstance()->commit();
        reloadProgress();
    }
    static bool storedBool(const std::string& key) {
        testsupport::reopenStore();
        return eng::SettingsStore::getInstance()->getBool(key.c_str(), false);
    }
};
