/*
 * Keeps the pickup records that CStageInfoManager adds, found by row position and not by id; a
 * position outside the table gives null.
 */
#pragma once
// The pickups of the track ("Info/StageItemInfo.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class StageItemInfo : public CSingleton<StageItemInfo> {
public:
    void addStageItemInfo(_StageItem* record) { records_.add(record); }
    _StageItem* getStageItemInfoById(int index) const { return records_.at(index); }
    std::vector<_StageItem*> getAllStageItemInfo() const { return records_.copy(); }

private:
    RecordList<_StageItem> records_;
};
