/*
 * Keeps the player's account in memory and mirrors six of its fields to the settings store. One
 * index ties a store key, its default and its field together, and load and both forms of save go
 * through it. A persisted setter updates the field first, then saves that one key with a commit,
 * and in most cases raises a redraw flag through CTools. Run results and screen flags are plain
 * fields that never reach the store.
 */
#include "src/progress/CPlayerInfo.h"

#include "engine/core/ClampedInt.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CTools.h"

namespace {

struct AccountKey {
    const char* key;
    int defaultValue;
};

// Indexed by save(which).
constexpr AccountKey KEYS[] = {
    {"money", 0}, {"gold", 0}, {"tili", 100}, {"battlePower", 0}, {"useHeroId", 0}, {"winGameLevelID", 0},
};
constexpr int KEY_COUNT = static_cast<int>(sizeof KEYS / sizeof KEYS[0]);
// The order must match KEYS and the field list in persisted. A new entry goes into all three at
// the same position, or a value is stored under another one's key.
enum Which { Money, Gold, Tili, BattlePower, UseHeroId, WinGameLevelID };

// Used by the run-result setters: a negative value leaves the field as it was, while 0 is
// accepted.
void setIfNotNegative(int& field, int value) {
    if (value >= 0) {
        field = value;
    }
}

}   // namespace

// load fills the six persisted fields; the other numbers start from their initializers in the
// class.
CPlayerInfo::CPlayerInfo() {
    itemIDorNum_.clear();
    load();
    increaseMoney_ = 0;
    winGameType_ = gamingShopType_ = layerOpenType_ = wuJinStageOn_ = fuHuoOn_ = false;
}

// Does no range check, so which must be 0 to KEY_COUNT - 1. It returns a reference, which lets
// load write through it and save read through it.
int& CPlayerInfo::persisted(int which) {
    int* fields[KEY_COUNT] = {&money_, &gold_, &tili_, &battlePower_, &useHeroId_, &winGameLevelID_};
    return *fields[which];
}

void CPlayerInfo::load() {
    auto* store = eng::SettingsStore::getInstance();
    for (int k = 0; k < KEY_COUNT; ++k) {
        // An absent "tili" gives 100, but a stored -5 becomes 0, not the default. The hero id is
        // exempt from that check, as its setter takes any value.
        persisted(k) = store->getInt(KEYS[k].key, KEYS[k].defaultValue);
        // The setters refuse negatives, so a negative stored count could never
        // change again (stamina would never refill): it starts from 0.
        if (k != UseHeroId && persisted(k) < 0) {
            eng::log("progress", "%s: key \"%s\" holds %d, below 0; read as 0", store->getPath().c_str(), KEYS[k].key,
                     persisted(k));
            // Corrected in memory only; the store keeps the old number until this key is next
            // saved. The log line comes first because it prints the value replaced here.
            persisted(k) = 0;
        }
    }
}

void CPlayerInfo::save() {
    auto* store = eng::SettingsStore::getInstance();
    for (int k = 0; k < KEY_COUNT; ++k) {
        store->setInt(KEYS[k].key, persisted(k));
    }
    // One commit after the loop covers all six keys.
    store->commit();
}

void CPlayerInfo::save(int which) {
    // Tested before persisted is called, since that would index past its array. An unknown index
    // writes and commits nothing.
    if (which < 0 || which >= KEY_COUNT) {
        return;
    }
    auto* store = eng::SettingsStore::getInstance();
    store->setInt(KEYS[which].key, persisted(which));
    store->commit();
}

void CPlayerInfo::changed(int which) {
    save(which);
    CTools::getInstance()->setPinfoOn(true);
}

void CPlayerInfo::setMoney(int value) {
    if (value >= 0) {
        money_ = value;
        changed(Money);
    }
}

void CPlayerInfo::addMoney(int delta) {
    money_ = eng::clampedAdd(money_, delta);
    changed(Money);
}

void CPlayerInfo::setGold(int value) {
    if (value >= 0) {
        gold_ = value;
        changed(Gold);
    }
}

void CPlayerInfo::addGold(int delta) {
    gold_ = eng::clampedAdd(gold_, delta);
    changed(Gold);
}

void CPlayerInfo::setTili(int value) {
    if (value >= 0) {
        tili_ = value;
        changed(Tili);
    }
}

void CPlayerInfo::addTili(int delta) {
    tili_ = eng::clampedAdd(tili_, delta);
    changed(Tili);
}

void CPlayerInfo::setBattlePower(int value) {
    if (value >= 0) {
        battlePower_ = value;
        changed(BattlePower);
    }
}

void CPlayerInfo::addBattlePower(int delta) {
    battlePower_ = eng::clampedAdd(battlePower_, delta);
    changed(BattlePower);
}

void CPlayerInfo::setUseHeroId(int hero) {
    useHeroId_ = hero;
    changed(UseHeroId);
}

void CPlayerInfo::setWinGameLevelID(int value) {
    if (value >= 0) {
        winGameLevelID_ = value;
        // Calls save directly instead of changed, so the redraw flag stays as it is.
        save(WinGameLevelID);
    }
}

void CPlayerInfo::setDistance(int value) {
    setIfNotNegative(distance_, value);
}
void CPlayerInfo::setKillEnemy(int value) {
    setIfNotNegative(killEnemy_, value);
}
void CPlayerInfo::setObstacle(int value) {
    setIfNotNegative(obstacle_, value);
}
void CPlayerInfo::setIncreaseMoney(int value) {
    setIfNotNegative(increaseMoney_, value);
}
void CPlayerInfo::setJingYan(int value) {
    setIfNotNegative(jingYan_, value);
}
void CPlayerInfo::setTouchGameLevelID(int value) {
    setIfNotNegative(touchGameLevelID_, value);
}

void CPlayerInfo::setItemIDorNum(const std::vector<_DropItem*>& drops) {
    if (!drops.empty()) {
        // Copies the pointers, not the drops, so the records must outlive their use here.
        itemIDorNum_ = drops;
    }
}
