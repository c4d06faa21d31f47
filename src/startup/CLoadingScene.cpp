/*
 * Shows a loading label, then loads the game's data and picks the next scene on two separate timer
 * ticks. init() starts the timer; the first myUpdate() runs Loading(), which does its work within
 * that tick, and the next runs gotoGame(). A run requested beforehand waits in the file-level
 * startRun, which outlives any one scene; gotoGame() consumes it only after Loading() has filled
 * the stage table it is checked against.
 */
#include "src/startup/CLoadingScene.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/nodes/Label.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/data/CGameData.h"
#include "src/data/CStageInfo.h"
#include "src/hub/CMainScene.h"
#include "src/progress/CPlayerInfo.h"

bool CLoadingScene::init() {
    if (!CScreenLayer::init()) return false;
    eng::Size window = eng::Director::getInstance()->getWinSize();
    if (auto* label = eng::Label::createWithFont("loading...", "fonts/Marker Felt.ttf", 32, eng::Size(),
                                                 eng::TextHAlign::LEFT, eng::TextVAlign::TOP)) {
        label->setPosition(window.width - 250, 50);
        addChild(label);
    }
    firstPhasePending_ = true;
    schedule(&CLoadingScene::myUpdate, 0.1f);
    return true;
}

void CLoadingScene::myUpdate(float) {
    if (firstPhasePending_) {
        firstPhasePending_ = false;
        Loading();
    } else {
        gotoGame();
    }
}

void CLoadingScene::Loading() {
    // The shared sheets first: pictures named by file are drawn from them from now on.
    eng::SpriteFrameCache::getInstance().addSheetsFromIndex("Sheets/index.txt");
    CSingleton<CGameData>::getInstance()->loadAll();
    // Everything loaded is decoded now, in parallel, rather than on its first draw.
    eng::TextureCache::getInstance().prepareAll();
}

namespace {

struct StartRun {
    bool wanted = false;
    int stage = 0;
    bool endless = false;
};
StartRun startRun;

}   // namespace

void CLoadingScene::setStartRun(int stage, bool endless) {
    startRun = {true, stage, endless};
}

bool CLoadingScene::hasStartRun() {
    return startRun.wanted;
}

// Goes to the hub unless a usable run was requested. After setStartRun(3, false) it enters stage 3
// if the stage table has it; an unknown stage is logged and falls back to the hub.
void CLoadingScene::gotoGame() {
    auto* director = eng::Director::getInstance();
    eng::Scene* next = nullptr;
    if (startRun.wanted) {
        // Cleared before the stage is checked, so a request counts once: a later pass through the
        // loading screen goes to the hub.
        startRun.wanted = false;
        CStageInfo& stages = *CSingleton<CStageInfo>::getInstance();
        if (startRun.endless || stages.getStageInfoById(startRun.stage)) {
            // As the stage map chooses a stage: the stage and the level it counts as.
            stages.setClickStage(startRun.endless ? 0 : startRun.stage);
            if (!startRun.endless) CSingleton<CPlayerInfo>::getInstance()->setTouchGameLevelID(startRun.stage);
            // Set for both kinds of run, so a normal stage also switches the flag off.
            CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(startRun.endless);
            next = GameBattleLayer::createScene();
        } else {
            eng::log("CLoadingScene", "no stage %d to start; going to the hub", startRun.stage);
        }
    }
    if (!next) next = CMainScene::createScene();
    eng::TextureCache::getInstance().prepareAll();   // the next scene's own pictures
    director->replaceScene(next);
}
