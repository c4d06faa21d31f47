// The in-use hero's six gem sockets on the altar. A tap on an empty socket
// goes to the bank, where gems are socketed; a tap on a filled one offers to
// take the gem out; holding a filled one shows the gem's description.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/app/Navigation.h"
#include "src/heroes/AltarShared.h"
#include "src/heroes/HeroAltarLayer.h"

using namespace altar;
using eng::ui::Widget;

namespace {

constexpr float PRESSED_SCALE = 1.05f;
// The bank opens first and the altar leaves a tenth of a second later. The gap matters:
// _RemoveGotoBankLyaer must run while the removal is still pending, so that it can call it off
// when no bank can be made.
constexpr float BANK_DELAY = 0.1f, LEAVE_DELAY = 0.2f;
constexpr int BANK_ZORDER = 5, BANK_TAG = 5;

}   // namespace

void HeroAltarLayer::bindSockets() {
    // The tooltip and the prompt lie over everything on the root; "Info" covers
    // the root exactly, so the socket frames' positions hold for them too.
    Widget* info = findWidget("Info");
    tooltip_ = findWidget("Image_74");
    unloadPrompt_ = findWidget("Image_75");
    if (tooltip_) {
        tooltip_->setLocalZOrder(100);
        tooltipText_ = findWidget<eng::ui::Text>("Label", tooltip_);
    }
    if (unloadPrompt_) {
        unloadPrompt_->setLocalZOrder(100);
        // Both buttons share one handler; the first letter of the name picks the answer stored on
        // the button, 'x' for unloading and anything else for cancelling.
        for (const char* name : {"xiezai", "quxiao"}) {
            Widget* button = findWidget(name, unloadPrompt_);
            if (!button) continue;
            setUserNumber(button, name[0] == 'x' ? UNLOAD_DATA : CANCEL_DATA);
            button->setTouchEnabled(true);
            button->setTouchHandler([this](eng::Ref* s, WidgetTouch t) { tishiButtonBack(s, t); });
        }
    }
    // Widget names count from 1, the arrays and the stored numbers from 0: "Button_3" carries 2
    // and sits in gemButtons_[2]. A widget the layout lacks leaves a null entry, so readers of
    // these arrays have to test for it.
    for (int i = 1; i <= SOCKETS; ++i) {
        char name[12];
        std::snprintf(name, sizeof name, "baoshi_%d", i);
        Widget* frame = info ? findWidget(name, info) : nullptr;
        if (frame) frame->setVisible(true);
        std::snprintf(name, sizeof name, "Button_%d", i);
        auto* button = info ? findWidget<eng::ui::Button>(name, info) : nullptr;
        if (button) {
            setUserNumber(button, i - 1);
            button->setTouchEnabled(true);
            button->setTouchHandler([this](eng::Ref* s, WidgetTouch t) { itemGemButtonBack(s, t); });
        }
        gemFrames_[static_cast<size_t>(i - 1)] = frame;
        gemButtons_[static_cast<size_t>(i - 1)] = button;
    }
}

// BEGAN starts a frame count that update() carries on, and the release judges it. A cancelled
// touch ends like a released one, so the scale and the hold flag are reset either way.
void HeroAltarLayer::itemGemButtonBack(eng::Ref* sender, WidgetTouch type) {
    auto* button = static_cast<Widget*>(sender);
    // The socket stays selected after the release, because the unload prompt is answered later and
    // tishiButtonBack takes its gem from here.
    selectedSocket_ = userNumberOf(sender);
    switch (type) {
        case WidgetTouch::BEGAN:
            button->setScale(PRESSED_SCALE);
            gemPressed_ = true;
            pressFrames_ = 0;
            return;
        case WidgetTouch::MOVED:
            button->setScale(1.0f);
            return;
        case WidgetTouch::ENDED:
        case WidgetTouch::CANCELLED:
            break;
    }
    button->setScale(1.0f);
    gemPressed_ = false;
    // Up to 9 counted frames make a tap. From 10 to 20 the release does nothing but tidy up, and
    // from 21 on the tooltip has been showing.
    if (pressFrames_ <= TAP_FRAMES) {
        // A negative gem id means an empty socket.
        if (heroes().getGemId(player().getUseHeroId(), selectedSocket_) < 0) {
            scheduleOnce(&HeroAltarLayer::_RemoveGotoBankLyaer, BANK_DELAY);
            scheduleOnce(&HeroAltarLayer::_RemoveFromParent, LEAVE_DELAY);
        } else if (unloadPrompt_) {
            const Widget* frame = gemFrames_[static_cast<size_t>(selectedSocket_)];
            if (frame)
                unloadPrompt_->setPosition(frame->getPositionX() - unloadPrompt_->getContentSize().width * 0.25f,
                                           frame->getPositionY());
        }
    }
    pressFrames_ = 0;
    if (tooltip_) tooltip_->setPosition(PARK_X, PARK_Y);
    updateScrollView();
}

// Called by update() on each frame of a long hold, so it has to bear repetition: it only sets
// position and text again. An empty socket shows nothing.
void HeroAltarLayer::showGemTooltip() {
    const int gem = heroes().getGemId(player().getUseHeroId(), selectedSocket_);
    const Widget* frame = gemFrames_[static_cast<size_t>(selectedSocket_)];
    if (gem < 0 || !tooltip_ || !frame) return;
    tooltip_->setPosition(frame->getPositionX() - tooltip_->getContentSize().width / 3, frame->getPositionY());
    const _ItemInfo* item = items().getInfoById(gem);
    if (tooltipText_) tooltipText_->setString(item ? item->description : "");
}

// Either answer parks the prompt; only the unload answer touches the gem.
void HeroAltarLayer::tishiButtonBack(eng::Ref* sender, WidgetTouch type) {
    if (!pressFeedback(sender, type)) return;
    if (unloadPrompt_) unloadPrompt_->setPosition(PARK_X, PARK_Y);
    if (userNumberOf(sender) == UNLOAD_DATA) heroes().removeGem(player().getUseHeroId(), selectedSocket_);
    updateScrollView();
    updateUPLayer();
}

// The showcase is taken off before the bank is made, so a failure has to build it again and
// refresh the altar.
void HeroAltarLayer::_RemoveGotoBankLyaer(float) {
    detachShowcase();
    if (!openBank()) {
        // Without the bank the altar stays: the player is not left on a bare hub.
        unschedule(&HeroAltarLayer::_RemoveFromParent);
        buildShowcase();
        updateScrollView();
        return;
    }
    leavingForBank_ = true;
}

// The bank becomes a sibling of the altar, not its child; otherwise it would go when the altar is
// removed shortly after.
bool HeroAltarLayer::openBank() {
    eng::Node* parent = getParent();
    eng::Node* bank = parent ? Navigation::newBank() : nullptr;
    if (!bank) {
        eng::log("HeroAltarLayer", "no bank to hand over to");
        return false;
    }
    parent->addChild(bank, BANK_ZORDER, BANK_TAG);
    return true;
}
