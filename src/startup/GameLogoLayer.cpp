/*
 * Shows the logo while the menu's assets are prepared, then hands over to GameMenu; init() starts
 * a repeating timer whose ticks gotoGameMenu() counts.
 */
#include "src/startup/GameLogoLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "src/startup/GameMenu.h"

bool GameLogoLayer::init() {
    if (!CScreenLayer::init()) return false;
    tickCount_ = 0;
    eng::Size window = eng::Director::getInstance()->getWinSize();
    if (auto* logo = eng::Sprite::create("Image/zblogo.png")) {
        const eng::Size& image = logo->getContentSize();
        if (image.width > 0 && image.height > 0) {
            // Each axis has its own scale, so the logo fills the window without keeping its
            // proportions; the size check avoids a division by zero.
            logo->setScale(window.width / image.width, window.height / image.height);
        }
        logo->setPosition(window.width / 2, window.height / 2);
        addChild(logo, 1);
    }
    schedule(&GameLogoLayer::gotoGameMenu, 1.0f);
    GameMenu::loadAhead();
    return true;
}

void GameLogoLayer::gotoGameMenu(float) {
    if (++tickCount_ > 2) {
        tickCount_ = 0;
        eng::Director::getInstance()->replaceScene(GameMenu::createScene());
    }
}
