#include "data/CGameData.h"

#include "app/CSingleton.h"
#include "data/CAchievementManager.h"
#include "data/CHeroInfoManager.h"
#include "data/CItemInfoManager.h"
#include "data/CMonsterManager.h"
#include "data/CMusicInfoManager.h"
#include "data/CSkillInfoManager.h"
#include "data/CStageInfoManager.h"
#include "data/GemListManager.h"

void CGameData::loadAll(Art art) {
    loadItemInfo();
    loadSkillInfo();
    loadHeroInfo();
    loadStageInfo();
    loadMonsterInfo();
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
