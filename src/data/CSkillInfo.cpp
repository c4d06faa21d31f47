/*
 * Keeps each skill's count, level and attack bonus in its table record and in the settings store,
 * under keys made of a prefix and the row position. The public setters and adders pass a member
 * pointer to setField or addField, which change that one field and then save the whole skill. The
 * in-use flag takes no part in this and is not stored.
 */
#include "src/data/CSkillInfo.h"

#include <cstdio>

#include "engine/core/ClampedInt.h"
#include "engine/store/SettingsStore.h"

namespace {
// The longest prefix here, "skillLevel", with an 11-character int and the terminator takes 22 of
// the 32 bytes.
struct SkillKey {
    char text[32];
    SkillKey(const char* prefix, int skill) { std::snprintf(text, sizeof text, "%s%d", prefix, skill); }
};
}   // namespace

void CSkillInfo::load() {
    auto* store = eng::SettingsStore::getInstance();
    for (int i = 0; i < records_.size(); ++i) {
        _SkillInfo& skill = *records_.at(i);
        // A skill with nothing stored starts with count 1 and level 1, but no attack bonus.
        skill.count = store->getInt(SkillKey("skillNum", i).text, 1);
        skill.level = store->getInt(SkillKey("skillLevel", i).text, 1);
        skill.atkBonus = store->getInt(SkillKey("skillAtk", i).text, 0);
    }
}

// Dereferences the record without a test, so callers pass an index known to have one: the loop in
// save() stays below size, and save(int) checks first.
void CSkillInfo::write(int i) const {
    const _SkillInfo& skill = *records_.at(i);
    auto* store = eng::SettingsStore::getInstance();
    store->setInt(SkillKey("skillNum", i).text, skill.count);
    store->setInt(SkillKey("skillLevel", i).text, skill.level);
    store->setInt(SkillKey("skillAtk", i).text, skill.atkBonus);
}

void CSkillInfo::save() {
    for (int i = 0; i < records_.size(); ++i) {
        write(i);
    }
    eng::SettingsStore::getInstance()->commit();
}

void CSkillInfo::save(int skill) {
    if (records_.at(skill) != nullptr) {
        write(skill);
        eng::SettingsStore::getInstance()->commit();
    }
}

int CSkillInfo::getSkillNum(int skill) const {
    const auto* s = records_.at(skill);
    return s != nullptr ? s->count : 0;
}

int CSkillInfo::getSkillLevel(int skill) const {
    const auto* s = records_.at(skill);
    return s != nullptr ? s->level : 0;
}

int CSkillInfo::getSkillAtk(int skill) const {
    const auto* s = records_.at(skill);
    // Only the bonus is stored, so a changed table value reaches existing players: attack 50 with
    // bonus 20 gives 70.
    return s != nullptr ? eng::clampedAdd(s->atk, s->atkBonus) : 0;
}

void CSkillInfo::setField(int skill, int _SkillInfo::*field, int value) {
    if (auto* s = records_.at(skill); s != nullptr && value >= 0) {
        s->*field = value;
        save(skill);
    }
}

// Unlike setField, this accepts negative values, which is how a field is lowered: count 5 with
// delta -2 is stored as 3.
void CSkillInfo::addField(int skill, int _SkillInfo::*field, int delta) {
    if (auto* s = records_.at(skill)) {
        s->*field = eng::clampedAdd(s->*field, delta);
        save(skill);
    }
}

void CSkillInfo::setSkillNum(int skill, int value) {
    setField(skill, &_SkillInfo::count, value);
}
void CSkillInfo::setSkillLevel(int skill, int value) {
    setField(skill, &_SkillInfo::level, value);
}
// Sets the bonus, not the total: 20 on a skill with table attack 50 makes getSkillAtk return 70.
void CSkillInfo::setSkillAtk(int skill, int value) {
    setField(skill, &_SkillInfo::atkBonus, value);
}
void CSkillInfo::addSkillNum(int skill, int delta) {
    addField(skill, &_SkillInfo::count, delta);
}
void CSkillInfo::addSkillLevel(int skill, int delta) {
    addField(skill, &_SkillInfo::level, delta);
}
void CSkillInfo::addSkillAtk(int skill, int delta) {
    addField(skill, &_SkillInfo::atkBonus, delta);
}

bool CSkillInfo::getUseSkill(int skill) const {
    const auto* s = records_.at(skill);
    return s != nullptr && s->inUse;
}

// Changes memory only, since write has no key for this flag.
void CSkillInfo::setUseSkill(int skill, bool inUse) {
    if (auto* s = records_.at(skill)) {
        s->inUse = inUse;
    }
}
