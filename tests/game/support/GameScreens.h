#pragma once
// The screens a player spends time on, each made as the game opens it: the
// hub with its tutorial done or at its first step, the pop-ups the hub's
// buildings open over it, battle preparation over the stage map, a run and
// its result screen. For the drawing tests and the scene benchmark, which
// need the same screens in the same state; the loading scene's work must be
// done and the store open.
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/RunView.h"
#include "src/data/CItemInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/economy/BankLayer.h"
#include "src/economy/ChouJiangLayer.h"
#include "src/heroes/HeroAltarLayer.h"
#include "src/hub/CMainScene.h"
#include "src/hub/CSelectStageLayer.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/CScreenLayer.h"

namespace gamescreens {

enum class Screen { HUB, HUB_TUTORIAL, STAGE_MAP, PREPARATION, ALTAR, BANK, LOTTERY, RUN, RESULT };

struct ScreenCase {
    const char* name;
    Screen screen;
    int framesBefore;        // frames stepped after the switch before it is looked at (animations settled)
    std::size_t drawCalls;   // the median of those frames, as the renderer draws them today
};

// Every screen, with frames enough for the pop-ups' opening animations, the run's actors and the run's end.
inline constexpr ScreenCase ALL[] = {
    {"hub", Screen::HUB, 30, 5},
    {"hub_tutorial", Screen::HUB_TUTORIAL, 30, 15},
    {"stage_map", Screen::STAGE_MAP, 30, 3},
    {"preparation", Screen::PREPARATION, 30, 7},
    {"altar", Screen::ALTAR, 30, 1},
    {"bank", Screen::BANK, 30, 21},
    {"lottery", Screen::LOTTERY, 30, 4},
    {"run", Screen::RUN, 150, 4},
    {"result", Screen::RESULT, 300, 12},
};

// Today's login reward claimed (no panel over the hub); the tutorial at its first step or done;
// the items owned read from the store (none but what the caller gives: not an earlier test's).
inline void setHubProgress(bool tutorial) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setInt("MRday", 6);
    store->setInt("MRmonth", 11);
    store->setInt("MRlogNumber", 1);
    store->setInt("playerGuideNum", tutorial ? 0 : 101);
    CSingleton<CPlayerGuideInfo>::getInstance()->load();
    CSingleton<CPlayerInfo>::getInstance()->load();
    CSingleton<CItemInfo>::getInstance()->load();
    CScreenLayer::setPopupOpen(false);
}

// The first launch's kit (a hero card, a sprint, three assist cards, two gems), as the tutorial gives it.
inline void giveStarterKit() {
    CItemInfo& items = *CSingleton<CItemInfo>::getInstance();
    for (const auto& [item, count] : {std::pair{10, 1}, std::pair{15, 1}, std::pair{31, 3}, std::pair{36, 2}}) {
        items.setItemCount(item, count);
    }
}

// A run of the first stage with nobody at the controls.
inline eng::Scene* firstStageRun() {
    srand48(7);
    setHubProgress(false);
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
    CSingleton<CStageInfo>::getInstance()->setClickStage(0);
    return GameBattleLayer::createScene();
}

// The scene of the screen, not yet running. The pop-ups sit in the hub where
// its buildings put them (z-order and tag as the hub's own table gives).
inline eng::Scene* makeScreen(Screen screen) {
    if (screen == Screen::RUN || screen == Screen::RESULT) {
        eng::Scene* run = firstStageRun();
        // The result as a won run opens it: the world slowed to a stop at the goal, the chest collected
        // (about 110 frames on), not over a run still going.
        auto* battle = dynamic_cast<GameBattleLayer*>(run->getChildByTag(0));
        if (screen == Screen::RESULT && battle) {
            const _StageInfo* stage = RunView(*battle).coreState().stageInfo;
            battle->setUpForTest({.distance = stage ? stage->distance - 1 : 0});
        }
        return run;
    }
    setHubProgress(screen == Screen::HUB_TUTORIAL);
    eng::Scene* scene = CMainScene::createScene();
    auto* hub = dynamic_cast<CMainScene*>(scene->getChildByTag(0));
    if (!hub) return scene;
    switch (screen) {
        case Screen::STAGE_MAP:
        case Screen::PREPARATION: {
            auto* map = CSelectStageLayer::create();
            hub->addChild(map, 0, 1);
            if (screen == Screen::PREPARATION) {
                CSingleton<CStageInfo>::getInstance()->setClickStage(0);
                map->_OpenStageInfoPopLayer(CSingleton<CStageInfo>::getInstance()->getStageInfoById(0));
            }
            break;
        }
        case Screen::ALTAR:
            hub->addChild(HeroAltarLayer::create(), 0, 0);
            break;
        case Screen::BANK:
            giveStarterKit();   // its list shows what the player owns
            hub->addChild(BankLayer::create(), 0, 5);
            break;
        case Screen::LOTTERY:
            hub->addChild(ChouJiangLayer::create(), 0, 4);
            break;
        default:
            break;
    }
    return scene;
}

}   // namespace gamescreens
