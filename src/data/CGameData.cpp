/*
 * Fills the game's shared tables by calling each manager's loaders in a fixed order. loadAll runs
 * every group, and each group can also be run alone. The records end up in singletons, so nothing
 * is returned here.
 */
#include "src/data/CGameData.h"

#include "src/app/CSingleton.h"
#include "src/data/CAchievementManager.h"
#include "src/data/CHeroInfoManager.h"
#include "src/data/CItemInfoManager.h"
#include "src/data/CMonsterManager.h"
#include "src/data/CMusicInfoManager.h"
#include "src/data/CSkillInfoManager.h"
#include "src/data/CStageInfoManager.h"
#include "src/data/GemListManager.h"

void CGameData::loadAll(Art art) {
    loadItemInfo();
    loadSkillInfo();
    loadHeroInfo();
    loadStageInfo();
    loadMonsterInfo();
    // Skipping the art leaves out only these two loads; the tables before and after them load
    // either way.
    if (art == Art::LOAD) {
        loadHeroSkeleton();
        loadTexture();
    }
    loadAchievementInfo();
    loadMusicInfo();
}

void CGameData::loadItemInfo() {
    auto* items = CSingleton<CItemInfoManager>::getInstance();
    items->LoadAllTheItemsInfo();
    items->LoadDropListInfo();
    items->LoadChouJiangListInfo();
}

// Gems load with the skills. CHeroInfo::getGemBonus goes from an item's link to a gem record, so
// it needs both this group and the items in place.
void CGameData::loadSkillInfo() {
    CSingleton<CSkillInfoManager>::getInstance()->LoadAllTheSkillInfo();
    GemListManager::getInstance()->LoadGemInfo();
}

void CGameData::loadHeroInfo() {
    auto* heroes = CSingleton<CHeroInfoManager>::getInstance();
    heroes->LoadAllTheHeroInfo();
    heroes->LoadNextExp();
    heroes->LoadPlayerGuideInfo();
}

void CGameData::loadStageInfo() {
    auto* stages = CSingleton<CStageInfoManager>::getInstance();
    stages->LoadChapterInfo();
    stages->LoadAllTheStageInfo();
    stages->LoadBattleStageInfo();
    stages->LoadStageItemInfo();
    stages->LoadMapElementInfo();
}

void CGameData::loadMonsterInfo() {
    auto* monsters = CMonsterManager::getInstance();
    monsters->LoadAllMonsterInfo();
    monsters->LoadAllObstacleInfo();
}

void CGameData::loadAchievementInfo() {
    CSingleton<CAchievementManager>::getInstance()->LoadAllTheAchievementInfo();
}

void CGameData::loadMusicInfo() {
    CSingleton<CMusicInfoManager>::getInstance()->LoadAllTheMusicInfo();
}
