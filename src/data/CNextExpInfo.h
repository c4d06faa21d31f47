/*
 * Holds the experience records in file order; the first line is level 1, so level n sits at index
 * n - 1.
 */
#pragma once
// The per-level experience table ("heroNextExp.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CNextExpInfo {
public:
    void addNextExpInfo(_NextExpInfo* record) { records_.add(record); }
    _NextExpInfo* getNextExpById(int index) const { return records_.at(index); }
    std::vector<_NextExpInfo*> getNextExpInfo() const { return records_.copy(); }

private:
    RecordList<_NextExpInfo> records_;
};
