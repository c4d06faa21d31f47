/*
 * Gives access to each monster's level and quality, which stay in memory: nothing here writes to
 * the settings store. An index without a record is ignored by the setters and reads back as level
 * 0 or the zero quality.
 */
#include "src/data/CMonSterInfo.h"

#include "engine/core/ClampedInt.h"

void CMonSterInfo::setLevel(int index, int level) {
    if (auto* monster = records_.at(index); monster != nullptr && level >= 0) {
        monster->level = level;
    }
}

void CMonSterInfo::addLevel(int index, int delta) {
    if (auto* monster = records_.at(index)) {
        monster->level = eng::clampedAdd(monster->level, delta);
    }
}

int CMonSterInfo::getLevel(int index) const {
    const auto* monster = records_.at(index);
    return monster != nullptr ? monster->level : 0;
}

void CMonSterInfo::setQuality(int index, _HeroQuality quality) {
    if (auto* monster = records_.at(index)) {
        monster->quality = quality;
    }
}

_HeroQuality CMonSterInfo::getQuality(int index) const {
    const auto* monster = records_.at(index);
    return monster != nullptr ? monster->quality : _HeroQuality{};
}
