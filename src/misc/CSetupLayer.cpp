#include "misc/CSetupLayer.h"

#include <string>

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "hub/CMainScene.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "misc/AboutLayer.h"

namespace {

enum ButtonTag { kSound = 0, kHelp = 1, kAbout = 2, kClose = 3, kReturnToHub = 5 };
constexpr float kCloseDelay = 0.1f;

}  // namespace

bool CSetupLayer::init() {
    if (!CScreenLayer::init()) return false;
    loadLayout("UI/ui_shezhi_1.json");
    playScreenAnimation("Animation0");
    return true;
}

void CSetupLayer::showLayer(int mode) {
    m_soundOn = CMusicInfo::getIsSoundOn();
    m_menuFace = mode != kRunMode;
    if (!m_menuFace && m_root) {
        // The run stops the whole engine under this face, so its opening would
        // stay frozen on its first, shrunken frame: it opens at full size at once.
        eng::ui::stopLayoutAnimation(m_root, "Animation0");
        if (auto* panel = findWidget("Image_0")) panel->setScale(1);
    }
    auto* runFace = findWidget("Image_0/Panel");
    auto* menuFace = findWidget("Image_0/Panel_3");
    if (runFace) runFace->setVisible(!m_menuFace);
    if (menuFace) menuFace->setVisible(m_menuFace);
    eng::ui::Widget* face = m_menuFace ? menuFace : runFace;
    if (!face) return;
    if (m_menuFace) {
        for (int tag = kSound; tag <= kClose; ++tag) {
            bindTouchEnded(findWidget("Button_" + std::to_string(tag), face), tag, &CSetupLayer::_buttonCallBack);
        }
    } else {
        for (int tag : {int(kSound), int(kClose), int(kReturnToHub)}) {
            bindTouchEnded(findWidget("Button_" + std::to_string(tag), face), tag, &CSetupLayer::_buttonCallBack);
        }
    }
    m_onMark = findWidget<eng::ui::ImageView>("Button_0/Image_0", face);
    m_offMark = findWidget<eng::ui::ImageView>("Button_0/Image_2", face);
    showMarks();
}

void CSetupLayer::showMarks() {
    if (m_onMark) m_onMark->setVisible(m_soundOn);
    if (m_offMark) m_offMark->setVisible(!m_soundOn);
}

void CSetupLayer::_buttonCallBack(eng::Ref* sender, TouchEventType) {
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    if (m_menuFace) {
        music->loadingEngine();
    } else {
        music->playEngine(11);
    }
    auto* director = eng::Director::getInstance();
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case kSound:
            music->setSonudOnOrOff();
            m_soundOn = !m_soundOn;
            showMarks();
            break;
        case kHelp:
        case kAbout: {
            AboutLayer* page = AboutLayer::create();
            if (page && getParent()) {
                page->showLayer(static_cast<eng::Node*>(sender)->getTag() == kAbout);
                getParent()->addChild(page, 100);
            }
            removeAfter(kCloseDelay);
            break;
        }
        case kClose:
            continueRun();
            break;
        case kReturnToHub:
            if (director->isPaused()) director->resume();
            setPopupOpen(false);
            director->replaceScene(CMainScene::createScene());
            break;
        default:
            break;
    }
}

void CSetupLayer::continueRun() {
    auto* director = eng::Director::getInstance();
    if (director->isPaused()) director->resume();
    removeAfter(kCloseDelay);
}

void CSetupLayer::_RemoveFromParent(float dt) {
    setPopupOpen(false);
    CScreenLayer::_RemoveFromParent(dt);
}
