#pragma once
// The shipped tables, hero animations and sprite sheets, read once per test
// program from the built asset tree through the loading screen's own loader.
#include <string>

#include "engine/core/FileUtils.h"
#include "src/app/CSingleton.h"
#include "src/data/CGameData.h"

inline void loadGameTables() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    eng::FileUtils::getInstance().setSearchPaths({std::string(BL_ASSET_DIR) + "/"});
    CSingleton<CGameData>::getInstance()->loadAll();
}
