/*
 * Keeps the animation file names by row position; the hero animation caches ask for position h for
 * hero h and get null past the end.
 */
#pragma once
// The animation files of every actor ("Info/MapElement.csv").
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class MapElementInfo : public CSingleton<MapElementInfo> {
public:
    void addMapElement(_MapElement* record) { records_.add(record); }
    _MapElement* getMapElementById(int index) const { return records_.at(index); }
    std::vector<_MapElement*> getAllMapElement() const { return records_.copy(); }

private:
    RecordList<_MapElement> records_;
};
