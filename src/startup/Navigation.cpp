/*
 * Gives callers one place to change screens without including the screens' own headers. openHub()
 * and startRun() replace the running scene, while the other three only build a layer and return it
 * for the caller to attach.
 */
#include "src/app/Navigation.h"

#include "engine/core/Director.h"
#include "src/battle/GameBattleLayer.h"
#include "src/economy/BankLayer.h"
#include "src/heroes/HeroAltarLayer.h"
#include "src/hub/CMainScene.h"
#include "src/hub/CSelectStageLayer.h"

void Navigation::openHub() {
    eng::Director::getInstance()->replaceScene(CMainScene::createScene());
}

void Navigation::startRun() {
    eng::Director::getInstance()->replaceScene(GameBattleLayer::createScene());
}

eng::Node* Navigation::newStageMap() {
    return CSelectStageLayer::create();
}

eng::Node* Navigation::newAltar() {
    return HeroAltarLayer::create();
}

eng::Node* Navigation::newBank() {
    return BankLayer::create();
}
