#pragma once
// The skill table ("Info/SkillInfo.csv"), each skill's level and attack bonus,
// and the in-memory marks of the item skills chosen for the next run.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CSkillInfo {
public:
    // The skill table's add operation carries this name.
    void addItemInfo(_SkillInfo* record) { records_.add(record); }
    _SkillInfo* getSkillInfoById(int skill) const { return records_.at(skill); }
    std::vector<_SkillInfo*> getSkillInfo() const { return records_.copy(); }

    void load();
    void save();
    void save(int skill);

    int getSkillNum(int skill) const;
    int getSkillLevel(int skill) const;
    int getSkillAtk(int skill) const;   // base attack + bonus
    // Setters ignore negative values; adders have no bounds. Both save the skill.
    void setSkillNum(int skill, int value);
    void setSkillLevel(int skill, int value);
    void setSkillAtk(int skill, int value);
    void addSkillNum(int skill, int delta);
    void addSkillLevel(int skill, int delta);
    void addSkillAtk(int skill, int delta);

    // Memory only: a mark never outlives one run.
    bool getUseSkill(int skill) const;
    void setUseSkill(int skill, bool inUse);

private:
    void setField(int skill, int _SkillInfo::*field, int value);
    void addField(int skill, int _SkillInfo::*field, int delta);
    void write(int skill) const;
    RecordList<_SkillInfo> records_;
};
