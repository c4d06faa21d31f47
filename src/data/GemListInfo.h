/*
 * Keeps the gem records that GemListManager adds, looked up by position; the full list is a new
 * vector holding the same record pointers.
 */
#pragma once
// The gem bonuses ("Info/GemListInfo.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class GemListInfo : public CSingleton<GemListInfo> {
public:
    void addGemInfo(_GemInfo* record) { records_.add(record); }
    _GemInfo* getGemInfoById(int index) const { return records_.at(index); }
    std::vector<_GemInfo*> getGemAllInfo() const { return records_.copy(); }

private:
    RecordList<_GemInfo> records_;
};
