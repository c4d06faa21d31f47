/*
 * Keeps each achievement's progress and flags in its table record and mirrors them, with the
 * points total, in the settings store. load fills the records after the table is read; from then
 * on each setter that accepts its input changes memory and saves at once. Lookups go by list
 * index, and an index without a record reads as 0 or false and is ignored by the setters.
 */
#include "src/data/CAchievementInfo.h"

#include <cstdio>

#include "engine/core/ClampedInt.h"
#include "engine/store/SettingsStore.h"

namespace {
constexpr const char* POINTS_KEY = "AchieveNum";
constexpr int HERO_COUNT_TYPE = 6;   // achievement type that counts the owned heroes

// The number in a key is the list index, not the record's id, so reordering the table's rows would
// hand saved progress to other achievements.
struct AchieveKey {
    char text[32];
    AchieveKey(const char* prefix, int index) { std::snprintf(text, sizeof text, "%s%d", prefix, index); }
};
}   // namespace

int CAchievementInfo::getType(int index) const {
    const auto* a = records_.at(index);
    return a != nullptr ? a->type : 0;
}

void CAchievementInfo::load() {
    auto* store = eng::SettingsStore::getInstance();
    for (int i = 0; i < records_.size(); ++i) {
        _AchievementInfo& a = *records_.at(i);
        // Replaces the progress read from the table, even when nothing is stored yet: the value is
        // then 0.
        a.progress = store->getInt(AchieveKey("AchievePR", i).text, 0);
        // Stored as integers; any non-zero value counts as set.
        a.reached = store->getInt(AchieveKey("AchieveDC", i).text, 0) != 0;
        a.received = store->getInt(AchieveKey("AchieveLQ", i).text, 0) != 0;
    }
    points_ = store->getInt(POINTS_KEY, 0);
}

// Only sets values and expects a valid index; the save methods check it where needed and commit.
void CAchievementInfo::write(int i) const {
    const _AchievementInfo& a = *records_.at(i);
    auto* store = eng::SettingsStore::getInstance();
    store->setInt(AchieveKey("AchievePR", i).text, a.progress);
    store->setInt(AchieveKey("AchieveDC", i).text, a.reached ? 1 : 0);
    store->setInt(AchieveKey("AchieveLQ", i).text, a.received ? 1 : 0);
}

void CAchievementInfo::save() {
    for (int i = 0; i < records_.size(); ++i) {
        write(i);
    }
    eng::SettingsStore::getInstance()->setInt(POINTS_KEY, points_);
    eng::SettingsStore::getInstance()->commit();
}

// The points go along with the one record, so a commit here leaves no older total in the store.
void CAchievementInfo::save(int index) {
    if (records_.at(index) == nullptr) {
        return;
    }
    write(index);
    eng::SettingsStore::getInstance()->setInt(POINTS_KEY, points_);
    eng::SettingsStore::getInstance()->commit();
}

int CAchievementInfo::getAchievementPR(int index) const {
    const auto* a = records_.at(index);
    return a != nullptr ? a->progress : 0;
}

bool CAchievementInfo::getReachType(int index) const {
    const auto* a = records_.at(index);
    return a != nullptr && a->reached;
}

bool CAchievementInfo::getReceiveType(int index) const {
    const auto* a = records_.at(index);
    return a != nullptr && a->received;
}

// Progress alone changes here: the reached flag stays as it is until setReachType is called,
// whatever the record's target.
void CAchievementInfo::setAchievementPR(int index, int value) {
    if (auto* a = records_.at(index); a != nullptr && value >= 0) {
        a->progress = value;
        save(index);
    }
}

void CAchievementInfo::addAchievementPR(int index, int delta) {
    if (auto* a = records_.at(index)) {
        a->progress = eng::clampedAdd(a->progress, delta);
        save(index);
    }
}

void CAchievementInfo::setReachType(int index, bool reached) {
    if (auto* a = records_.at(index)) {
        a->reached = reached;
        save(index);
    }
}

void CAchievementInfo::setReceiveType(int index, bool received) {
    if (auto* a = records_.at(index)) {
        a->received = received;
        save(index);
    }
}

void CAchievementInfo::setAchievementNum(int value) {
    if (value > 0) {
        points_ = value;
        save();
    }
}

// Unlike setAchievementNum, this accepts a negative delta, which lowers the total.
void CAchievementInfo::addAchievementNum(int delta) {
    points_ = eng::clampedAdd(points_, delta);
    save();
}

void CAchievementInfo::setOwnedHeroes(int owned) {
    // Each setAchievementPR below saves on its own; the transaction gathers those saves into one
    // commit when it goes out of scope.
    eng::SettingsStore::Transaction counted;
    for (int a = 0; a < records_.size(); ++a) {
        if (getType(a) == HERO_COUNT_TYPE) setAchievementPR(a, owned);
    }
}
