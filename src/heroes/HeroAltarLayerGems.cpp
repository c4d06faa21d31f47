// The in-use hero's six gem sockets on the altar. A tap on an empty socket
// goes to the bank, where gems are socketed; a tap on a filled one offers to
// take the gem out; holding a filled one shows the gem's description.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes/AltarShared.h"
#include "heroes/HeroAltarLayer.h"

using namespace altar;
using eng::ui::Widget;

namespace {

constexpr float kPressedScale = 1.05f;
constexpr float kBankDelay = 0.1f, kLeaveDelay = 0.2f;
constexpr int kBankZOrder = 5, kBankTag = 5;


}  // namespace

void HeroAltarLayer::bindSockets() {
    Widget* info = findWidget("Info");
    m_tooltip = findWidget("Image_74", info);
    m_unloadPrompt = findWidget("Image_75", info);
    if (m_tooltip) {
        m_tooltip->setLocalZOrder(100);
        m_tooltipText = findWidget<eng::ui::Text>("Label", m_tooltip);
    }
    if (m_unloadPrompt) {
        m_unloadPrompt->setLocalZOrder(100);
        for (const char* name : {"xiezai", "quxiao"}) {
            Widget* button = findWidget(name, m_unloadPrompt);
            if (!button) continue;
            setUserNumber(button, name[0] == 'x' ? kUnloadData : kCancelData);
            button->setTouchEnabled(true);
            button->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { tishiButtonBack(s, t); });
        }
    }
    for (int i = 1; i <= kSockets; ++i) {
        char name[12];
        std::snprintf(name, sizeof name, "baoshi_%d", i);
        Widget* frame = info ? findWidget(name, info) : nullptr;
        if (frame) frame->setVisible(true);
        std::snprintf(name, sizeof name, "Button_%d", i);
        auto* button = info ? findWidget<eng::ui::Button>(name, info) : nullptr;
        if (button) {
            setUserNumber(button, i - 1);
            button->setTouchEnabled(true);
            button->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { itemGemButtonBack(s, t); });
        }
        m_gemFrames[static_cast<size_t>(i - 1)] = frame;
        m_gemButtons[static_cast<size_t>(i - 1)] = button;
    }
}

void HeroAltarLayer::itemGemButtonBack(eng::Ref* sender, TouchEventType type) {
    auto* button = static_cast<Widget*>(sender);
    m_selectedSocket = userNumberOf(sender);
    switch (type) {
        case TouchEventType::BEGAN:
            button->setScale(kPressedScale);
            m_gemPressed = true;
            m_pressFrames = 0;
            return;
        case TouchEventType::MOVED:
            button->setScale(1.0f);
            return;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELLED:
            break;
    }
    button->setScale(1.0f);
    m_gemPressed = false;
    if (m_pressFrames <= kTapFrames) {
        if (heroes().getGemId(player().getUseHeroId(), m_selectedSocket) < 0) {
            scheduleOnce(&HeroAltarLayer::_RemoveGotoBankLyaer, kBankDelay);
            scheduleOnce(&HeroAltarLayer::_RemoveFromParent, kLeaveDelay);
        } else if (m_unloadPrompt) {
            const Widget* frame = m_gemFrames[static_cast<size_t>(m_selectedSocket)];
            if (frame)
                m_unloadPrompt->setPosition(frame->getPositionX() - m_unloadPrompt->getContentSize().width * 0.25f,
                                            frame->getPositionY());
        }
    }
    m_pressFrames = 0;
    if (m_tooltip) m_tooltip->setPosition(kParkX, kParkY);
    updateScrollView();
}

void HeroAltarLayer::showGemTooltip() {
    const int gem = heroes().getGemId(player().getUseHeroId(), m_selectedSocket);
    const Widget* frame = m_gemFrames[static_cast<size_t>(m_selectedSocket)];
    if (gem < 0 || !m_tooltip || !frame) return;
    m_tooltip->setPosition(frame->getPositionX() - m_tooltip->getContentSize().width / 3, frame->getPositionY());
    const _ItemInfo* item = items().getInfoById(gem);
    if (m_tooltipText) m_tooltipText->setString(item ? item->description : "");
}

void HeroAltarLayer::tishiButtonBack(eng::Ref* sender, TouchEventType type) {
    auto* button = static_cast<Widget*>(sender);
    if (type == TouchEventType::BEGAN) {
        button->setScale(kPressedScale);
        return;
    }
    button->setScale(1.0f);
    if (type != TouchEventType::ENDED) return;
    if (m_unloadPrompt) m_unloadPrompt->setPosition(kParkX, kParkY);
    if (userNumberOf(sender) == kUnloadData) heroes().removeGem(player().getUseHeroId(), m_selectedSocket);
    updateScrollView();
    updateUPLayer();
}

void HeroAltarLayer::_RemoveGotoBankLyaer(float) {
    detachShowcase();
    if (!openBank()) {
        // Without the bank the altar stays: the player is not left on a bare hub.
        unschedule(&HeroAltarLayer::_RemoveFromParent);
        buildShowcase();
        updateScrollView();
        return;
    }
    m_leavingForBank = true;
}

bool HeroAltarLayer::openBank() {
    eng::Node* parent = getParent();
    eng::Node* bank = nullptr;   // the bank screen is not part of the game yet
    if (!parent || !bank) {
        eng::log("altar: no bank to hand over to");
        return false;
    }
    parent->addChild(bank, kBankZOrder, kBankTag);
    return true;
}
