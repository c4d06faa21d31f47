/*
 * Holds pointers to the lottery prize records in one shared list, looked up by list index; the
 * whole-list getter returns a new vector pointing at the same records.
 */
#pragma once
// The lottery prize tables ("Info/ChouJiangInfo.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CChouJiangInfo : public CSingleton<CChouJiangInfo> {
public:
    void addChouJiangInfo(_ChouJiangInfo* record) { records_.add(record); }
    _ChouJiangInfo* getInfoById(int index) const { return records_.at(index); }
    std::vector<_ChouJiangInfo*> getChouJiangInfo() const { return records_.copy(); }

private:
    RecordList<_ChouJiangInfo> records_;
};
