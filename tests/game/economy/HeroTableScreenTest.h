#pragma once
// TableScreenTest with helpers to seed the hero side (roster, levels, gems)
// as an earlier session left it.
#include <string>

#include "game/economy/TableScreenTest.h"

class HeroTableScreenTest : public TableScreenTest {
protected:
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
    }
    static bool storedBool(const std::string& key) {
        testsupport::reopenStore();
        return eng::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
    }
};
