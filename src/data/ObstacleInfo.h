/*
 * Keeps the obstacle records in the order they were added, and finds one by that position rather
 * than by id, with null outside the table.
 */
#pragma once
// The obstacles ("Info/ObstacleListInfo.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class ObstacleInfo : public CSingleton<ObstacleInfo> {
public:
    void addObstacleInfo(_ObstacleList* record) { records_.add(record); }
    _ObstacleList* getObstacleInfoById(int index) const { return records_.at(index); }
    std::vector<_ObstacleList*> getObstacleInfo() const { return records_.copy(); }

private:
    RecordList<_ObstacleList> records_;
};
