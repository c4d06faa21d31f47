/*
 * Moves two small records between memory and the settings store, one key per field. Loading
 * returns a fresh copy each time, and saving writes all the fields before a single flush.
 */
#include "progress/HubProgress.h"

#include "engine/store/UserDefault.h"

RefillStamp HubProgress::loadRefillStamp() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // The values fill RefillStamp by position, so they must keep its order: minute, hour, day,
    // month.
    return {store->getIntegerForKey("TiLiminute", 0), store->getIntegerForKey("TiLihour", 0),
            store->getIntegerForKey("TiLiday", 0), store->getIntegerForKey("TiLimonth", 0)};
}

void HubProgress::saveRefillStamp(const RefillStamp& stamp) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey("TiLiminute", stamp.minute);
    store->setIntegerForKey("TiLihour", stamp.hour);
    store->setIntegerForKey("TiLiday", stamp.day);
    store->setIntegerForKey("TiLimonth", stamp.month);
    store->flush();
}

LoginRecord HubProgress::loadLoginRecord() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // Before the first claim all three are 0. Day 0 matches no real date, so LoginReward does not
    // take today as claimed and arrives at number 1.
    return {store->getIntegerForKey("MRday", 0), store->getIntegerForKey("MRmonth", 0),
            store->getIntegerForKey("MRlogNumber", 0)};
}

void HubProgress::saveLoginRecord(const LoginRecord& record) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey("MRday", record.day);
    store->setIntegerForKey("MRmonth", record.month);
    store->setIntegerForKey("MRlogNumber", record.number);
    store->setBoolForKey("MRrecevie", true);
    store->flush();
}
