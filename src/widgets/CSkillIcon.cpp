/*
 * Builds a skill's icon whose frame reflects the progress of the hero in use, not of the skill
 * passed in. The level is read once, when the icon is built, so an icon already on screen does not
 * follow a later upgrade.
 */
#include "src/widgets/CSkillIcon.h"

#include <algorithm>

#include "src/app/CSingleton.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/progress/CPlayerInfo.h"

namespace {

// The level of the skill of the hero in use (1 when there is no such hero).
int inUseHeroSkillLevel() {
    int heroId = CSingleton<CPlayerInfo>::getInstance()->getUseHeroId();
    _HeroInfo* hero = CSingleton<CHeroInfo>::getInstance()->getHeroInfoById(heroId);
    if (!hero) return 1;
    return CSingleton<CSkillInfo>::getInstance()->getSkillLevel(hero->skillId);
}

}   // namespace

CSkillIcon* CSkillIcon::createWithHeroInfo(_SkillInfo* skill, int style) {
    auto* icon = new CSkillIcon();
    if (icon->initWithHeroInfo(skill, style)) {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

// Integer division makes two levels share a frame: level 5 gives 2 in both styles, while level 11
// gives 5 in style 0 but 4 in style 1.
int CSkillIcon::qualityFrameIndex(int level, int style) {
    switch (style) {
        case 0:
            return (level - 1) / 2;
        case 1:
            return std::min(level / 2, 4);
        default:
            return -1;
    }
}

bool CSkillIcon::initWithHeroInfo(_SkillInfo* skill, int style) {
    if (!init()) return false;
    initWithInfo(skill);
    if (!skill) return true;
    int frame = qualityFrameIndex(inUseHeroSkillLevel(), style);
    // A style without a frame gets no picture either.
    if (frame < 0) return true;
    loadPicture(skill->icon);
    addDecoration("quality_" + std::to_string(frame) + ".png", 0);
    return true;
}
