#pragma once
// The shipped tables, hero animations and sprite sheets, read once per test
// program from the built asset tree through the loading screen's own loader.
#include <string>

#include "app/CSingleton.h"
#include "data/CGameData.h"
#include "engine/core/FileUtils.h"

inline void loadGameTables() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    eng::FileUtils::getInstance().setSearchPaths({std::string(BL_ASSET_DIR) + "/"});
    CSingleton<CGameData>::getInstance()->loadAll();
}
