#pragma once
// The tables, skeletons and sheets a run reads, loaded once per test program
// from the built asset tree.
#include "app/CGameData.h"
#include "app/CSingleton.h"

inline void loadRunTables() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    CGameData& data = *CSingleton<CGameData>::getInstance();
    data.loadItemInfo();
    data.loadSkillInfo();
    data.loadHeroInfo();
    data.loadStageInfo();
    data.loadMonsterInfo();
    data.loadHeroSpine();
    data.loadTexture();
    data.loadMusicInfo();
}
