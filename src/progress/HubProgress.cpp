/*
 * Reads and writes the hub's own keys in the settings store, with no state of its own. Each load
 * builds a fresh value from the store, and each save sets its keys and then commits once, so the
 * parts of a record are flushed together.
 */
#include "src/progress/HubProgress.h"

#include "engine/store/SettingsStore.h"

RefillStamp HubProgress::loadRefillStamp() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // The values fill RefillStamp by position, so they must follow its field order. Before the
    // first save all four are 0, and day 0 is no real day of the month.
    return {store->getInt("TiLiminute", 0), store->getInt("TiLihour", 0), store->getInt("TiLiday", 0),
            store->getInt("TiLimonth", 0)};
}

void HubProgress::saveRefillStamp(const RefillStamp& stamp) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setInt("TiLiminute", stamp.minute);
    store->setInt("TiLihour", stamp.hour);
    store->setInt("TiLiday", stamp.day);
    store->setInt("TiLimonth", stamp.month);
    store->commit();
}

LoginRecord HubProgress::loadLoginRecord() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // Positional as well: day, month, number.
    return {store->getInt("MRday", 0), store->getInt("MRmonth", 0), store->getInt("MRlogNumber", 0)};
}

void HubProgress::saveLoginRecord(const LoginRecord& record) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setInt("MRday", record.day);
    store->setInt("MRmonth", record.month);
    store->setInt("MRlogNumber", record.number);
    // Set on each save, whatever the record holds. The key's spelling is part of the saved data,
    // so changing it would lose touch with existing saves.
    store->setBool("MRrecevie", true);
    store->commit();
}

bool HubProgress::starterKitGiven() {
    // False until markStarterKitGiven has run on this store; nothing here sets it back.
    return eng::SettingsStore::getInstance()->getBool("starterKit", false);
}

void HubProgress::markStarterKitGiven() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setBool("starterKit", true);
    store->commit();
}
