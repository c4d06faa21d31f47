/*
 * Runs a settings pop-up whose layout holds two faces, one for menus and one for a paused run.
 * init loads the layout, then showLayer must be called to pick the face, bind its buttons and find
 * its sound marks. Every bound button ends in _buttonCallBack, which tells them apart by tag. The
 * pop-up flag is cleared when the layer is removed or when the player returns to the hub.
 */
#include "src/misc/CSetupLayer.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "src/app/CSingleton.h"
#include "src/app/Navigation.h"
#include "src/data/CMusicInfo.h"
#include "src/data/FixedIds.h"
#include "src/misc/AboutLayer.h"

namespace {

enum ButtonTag { SOUND = 0, HELP = 1, ABOUT = 2, CLOSE = 3, RETURN_TO_HUB = 5 };
constexpr float CLOSE_DELAY = 0.1f;

}   // namespace

bool CSetupLayer::init() {
    if (!CScreenLayer::init()) return false;
    loadLayout("UI/ui_shezhi_1.json");
    playScreenAnimation("Animation0");
    return true;
}

void CSetupLayer::showLayer(int mode) {
    soundOn_ = CMusicInfo::getIsSoundOn();
    // Any mode other than RUN_MODE gets the menu face.
    menuFace_ = mode != RUN_MODE;
    if (!menuFace_ && root_) {
        // The run stops the whole engine under this face, so its opening would
        // stay frozen on its first, shrunken frame: it opens at full size at once.
        eng::ui::stopLayoutAnimation(root_, "Animation0");
        if (auto* panel = findWidget("Image_0")) panel->setScale(1);
    }
    auto* runFace = findWidget("Image_0/Panel");
    auto* menuFace = findWidget("Image_0/Panel_3");
    if (runFace) runFace->setVisible(!menuFace_);
    if (menuFace) menuFace->setVisible(menuFace_);
    eng::ui::Widget* face = menuFace_ ? menuFace : runFace;
    if (!face) return;
    if (menuFace_) {
        for (int tag = SOUND; tag <= CLOSE; ++tag) {
            // The search starts from the chosen face because both faces use the same button names.
            // The number in the name is also passed as the tag that _buttonCallBack switches on.
            bindTouchEnded(findWidget("Button_" + std::to_string(tag), face), tag, &CSetupLayer::_buttonCallBack);
        }
    } else {
        for (int tag : {int(SOUND), int(CLOSE), int(RETURN_TO_HUB)}) {
            bindTouchEnded(findWidget("Button_" + std::to_string(tag), face), tag, &CSetupLayer::_buttonCallBack);
        }
    }
    // Looked up in the shown face, so showMarks changes the marks the player can see. A missing
    // mark is skipped there.
    onMark_ = findWidget<eng::ui::ImageView>("Button_0/Image_0", face);
    offMark_ = findWidget<eng::ui::ImageView>("Button_0/Image_2", face);
    showMarks();
}

void CSetupLayer::showMarks() {
    if (onMark_) onMark_->setVisible(soundOn_);
    if (offMark_) offMark_->setVisible(!soundOn_);
}

void CSetupLayer::_buttonCallBack(eng::Ref* sender, WidgetTouch) {
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    if (menuFace_) {
        music->loadingEngine();
    } else {
        music->playEngine(BUTTON_SOUND);
    }
    auto* director = eng::Director::getInstance();
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case SOUND:
            music->setSonudOnOrOff();
            // The local copy is flipped alongside the setting rather than read back, so the two
            // must start out equal; showLayer sees to that by reading the setting when it opens.
            soundOn_ = !soundOn_;
            showMarks();
            break;
        case HELP:
        case ABOUT: {
            AboutLayer* page = AboutLayer::create();
            if (page && getParent()) {
                page->showLayer(static_cast<eng::Node*>(sender)->getTag() == ABOUT);
                // Added to the parent and not to this layer, which is about to be removed and
                // would take the page with it.
                getParent()->addChild(page, 100);
            }
            removeAfter(CLOSE_DELAY);
            break;
        }
        case CLOSE:
            continueRun();
            break;
        case RETURN_TO_HUB:
            // The hub must not open under a stopped engine, so a paused director is resumed first.
            // This path doesn't go through removeAfter, hence the pop-up flag is cleared by hand.
            if (director->isPaused()) director->resume();
            setPopupOpen(false);
            Navigation::openHub();
            break;
        default:
            break;
    }
}

void CSetupLayer::continueRun() {
    auto* director = eng::Director::getInstance();
    // Resume comes before removeAfter, because the closing delay needs running time to elapse.
    // Closing from a menu finds the director unpaused and skips this.
    if (director->isPaused()) director->resume();
    removeAfter(CLOSE_DELAY);
}

void CSetupLayer::_RemoveFromParent(float dt) {
    // Cleared before the base class removes the layer, so another pop-up can open afterwards.
    setPopupOpen(false);
    CScreenLayer::_RemoveFromParent(dt);
}
