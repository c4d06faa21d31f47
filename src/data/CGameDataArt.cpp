// The loads that need art: sprite sheets (and the hero animations). Apart from
// the table loads so that tools and tests reading tables need no renderer.
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "src/app/CSingleton.h"
#include "src/data/CGameData.h"
#include "src/data/HeroSkeleton.h"

void CGameData::loadTexture() {
    auto& frames = eng::SpriteFrameCache::getInstance();
    frames.addSheet("UI/Icon/icon.plist", "UI/Icon/icon.png");
    frames.addSheet("UI/ShopIcon/shopIcon.plist", "UI/ShopIcon/shopIcon.png");
    frames.addSheet("StageIcon/stage.plist", "StageIcon/stage.png");
}

void CGameData::loadHeroSkeleton() {
    CSingleton<HeroSkeleton>::getInstance()->LoadHeroSkeleton();
}
