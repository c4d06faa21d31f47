#pragma once
// The item table ("Info/ItemInfo.csv") and how many of each item the player owns.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CItemInfo {
public:
    void addItemInfo(_ItemInfo* record) { records_.add(record); }
    _ItemInfo* getInfoById(int item) const { return records_.at(item); }
    std::vector<_ItemInfo*> getItemInfo() const { return records_.copy(); }

    void load();
    void save();
    void save(int item);
    int getItemCount(int item) const;
    void setItemCount(int item, int value);   // ignored when negative
    void addItemCount(int item, int delta);   // no bounds: callers check first

private:
    void write(int item) const;
    RecordList<_ItemInfo> records_;
};
