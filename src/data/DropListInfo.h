/*
 * Keeps the drop list records in the order they were added; lookup goes by that position, not by
 * id, and gives null outside the table.
 */
#pragma once
// The drop lists of the chests ("Info/DropListInfo.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class DropListInfo : public CSingleton<DropListInfo> {
public:
    void addDropListInfo(_DropList* record) { records_.add(record); }
    _DropList* getDropListInfoById(int index) const { return records_.at(index); }
    std::vector<_DropList*> getAllDropListInfo() const { return records_.copy(); }

private:
    RecordList<_DropList> records_;
};
