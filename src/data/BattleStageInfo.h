/*
 * Holds pointers to the battlefield step records in one shared list, looked up by list index; the
 * whole-list getter returns a new vector pointing at the same records.
 */
#pragma once
// The battlefield steps ("Info/BattleStageInfo.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class BattleStageInfo : public CSingleton<BattleStageInfo> {
public:
    void addBattleStageInfo(_BattleStage* record) { records_.add(record); }
    _BattleStage* getBattleStageInfoById(int index) const { return records_.at(index); }
    std::vector<_BattleStage*> getBattleStageInfo() const { return records_.copy(); }

private:
    RecordList<_BattleStage> records_;
};
