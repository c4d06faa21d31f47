#pragma once
// Short names for what the screens reach all the time: the player's progress,
// the tables, the tutorial's steps and the sound player. One place, so each
// screen does not write its own.
#include "src/app/CSingleton.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/CStageInfo.h"
#include "src/progress/CPlayerInfo.h"

inline CPlayerInfo& player() {
    return *CSingleton<CPlayerInfo>::getInstance();
}
inline CHeroInfo& heroes() {
    return *CSingleton<CHeroInfo>::getInstance();
}
inline CItemInfo& items() {
    return *CSingleton<CItemInfo>::getInstance();
}
inline CSkillInfo& skills() {
    return *CSingleton<CSkillInfo>::getInstance();
}
inline CStageInfo& stages() {
    return *CSingleton<CStageInfo>::getInstance();
}
inline CAchievementInfo& achievements() {
    return *CSingleton<CAchievementInfo>::getInstance();
}
inline CPlayerGuideInfo& guide() {
    return *CSingleton<CPlayerGuideInfo>::getInstance();
}
inline CMusicInfo& music() {
    return *CSingleton<CMusicInfo>::getInstance();
}
inline void playSound(int sound) {
    music().playEngine(sound);
}
