/*
 * Keeps the owned count of each item in step with the settings store: load fills the records from
 * it, and each change to a count is written back and committed at once. Keys use the row position
 * rather than the id column, so reordering the table's rows would hand saved counts to other
 * items.
 */
#include "src/data/CItemInfo.h"

#include <cstdio>

#include "engine/core/ClampedInt.h"
#include "engine/store/SettingsStore.h"

namespace {
// The longest key, "iCount-2147483648", takes 18 bytes with its terminator, so 24 hold any int.
struct CountKey {
    char text[24];
    explicit CountKey(int item) { std::snprintf(text, sizeof text, "iCount%d", item); }
};
}   // namespace

void CItemInfo::load() {
    auto* store = eng::SettingsStore::getInstance();
    for (int i = 0; i < records_.size(); ++i) {
        records_.at(i)->count = store->getInt(CountKey(i).text, 0);
    }
}

void CItemInfo::write(int item) const {
    eng::SettingsStore::getInstance()->setInt(CountKey(item).text, records_.at(item)->count);
}

void CItemInfo::save() {
    for (int i = 0; i < records_.size(); ++i) {
        write(i);
    }
    eng::SettingsStore::getInstance()->commit();
}

void CItemInfo::save(int item) {
    if (records_.at(item) != nullptr) {
        write(item);
        eng::SettingsStore::getInstance()->commit();
    }
}

int CItemInfo::getItemCount(int item) const {
    const auto* record = records_.at(item);
    return record != nullptr ? record->count : 0;
}

void CItemInfo::setItemCount(int item, int value) {
    if (auto* record = records_.at(item); record != nullptr && value >= 0) {
        record->count = value;
        save(item);
    }
}

void CItemInfo::addItemCount(int item, int delta) {
    if (auto* record = records_.at(item)) {
        record->count = eng::clampedAdd(record->count, delta);
        save(item);
    }
}
