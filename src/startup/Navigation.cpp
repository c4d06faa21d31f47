#include "app/Navigation.h"

#include "battle/GameBattleLayer.h"
#include "economy/BankLayer.h"
#include "engine/core/Director.h"
#include "heroes/HeroAltarLayer.h"
#include "hub/CMainScene.h"
#include "hub/CSelectStageLayer.h"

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
