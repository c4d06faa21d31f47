#pragma once
// The monsters and bosses ("Info/MonsterInfo.csv"), with a level and a quality
// per monster that are not in the file.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CMonSterInfo : public CSingleton<CMonSterInfo> {
public:
    void addMonsterInfo(_MonsterInfo* record) { records_.add(record); }
    _MonsterInfo* getMonsterInfoById(int index) const { return records_.at(index); }
    std::vector<_MonsterInfo*> getMonsterInfo() const { return records_.copy(); }

    void setLevel(int index, int level);   // a negative level is ignored
    void addLevel(int index, int delta);
    int getLevel(int index) const;
    void setQuality(int index, _HeroQuality quality);
    _HeroQuality getQuality(int index) const;

private:
    RecordList<_MonsterInfo> records_;
};
