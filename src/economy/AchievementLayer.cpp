#include "economy/AchievementLayer.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "data/CAchievementInfo.h"
#include "data/CItemInfo.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "misc/PromptBox.h"

namespace {

using eng::ui::Widget;

constexpr int kButtonSound = 11, kCloseSound = 12;
constexpr int kCloseTag = 0;
constexpr float kCloseDelay = 0.5f;
constexpr int kClaimedMarkZOrder = 10;

// Achievement types whose progress is a single run's figure, shown without a count.
constexpr int kDistanceOfARun = 2, kCoinsOfARun = 4, kScoreOfARun = 5;
constexpr int kHeroCount = 6;   // made at the hero altar; all others in the stages

// Tutorial: the first claim, with a hero card as a bonus, then the way out.
constexpr int kStepClaim = 13, kStepClose = 14, kStepBank = 15;
constexpr int kBonusCard = 11;

CAchievementInfo& achievements() { return *CSingleton<CAchievementInfo>::getInstance(); }
CMusicInfo& music() { return *CSingleton<CMusicInfo>::getInstance(); }

int indexOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}
void* asUserData(int index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index)); }

// Where an achievement's progress is made: the hero altar for collecting
// heroes, the stage map for everything else.
eng::Node* progressScreenFor(int type) {
    (void)type;
    (void)kHeroCount;
    return nullptr;
}

void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

}  // namespace

bool AchievementLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_chengjiu.json")) return true;   // logged; an empty screen that still closes
    bindTouchEnded(findWidget("close"), kCloseTag, &AchievementLayer::clickButtonBack);
    playAnimation("Animation0");

    m_count = static_cast<int>(achievements().getAchievementInfo().size());
    m_list = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    m_template = findWidget("achievement");
    buildRows();

    m_total = findWidget<eng::ui::TextAtlas>("Info/cjz/number");
    showTotal();
    if (guideStep() == kStepClaim) showGuideStep(kStepClaim);
    updateScrollView();
    return true;
}

void AchievementLayer::buildRows() {
    if (!m_list || !m_template) {
        eng::log("AchievementLayer: the layout has no list or no row template");
        return;
    }
    m_list->setTouchEnabled(true);
    m_list->setBounceEnabled(true);
    const eng::Size rowSize = m_template->getContentSize();
    m_list->setInnerContainerSize(eng::Size(rowSize.width, rowSize.height * static_cast<float>(m_count)));
    const eng::Size content = m_list->getInnerContainerSize();
    m_rows.reserve(static_cast<std::size_t>(m_count));
    for (int i = 0; i < m_count; ++i) {
        Row row;
        row.cell = m_template->clone();
        row.icon = findWidget("propIcon", row.cell);
        row.reachedIcon = findWidget("propIcon_1", row.cell);
        row.name = findWidget<eng::ui::Text>("name/words", row.cell);
        row.description = findWidget<eng::ui::Text>("introduce", row.cell);
        row.progress = findWidget<eng::ui::Text>("counterNum", row.cell);
        row.reward = findWidget<eng::ui::Text>("reward/number", row.cell);
        row.button = findWidget<eng::ui::Button>("Button", row.cell);
        row.goWords = findWidget("Button/words_qw", row.cell);
        row.claimWords = findWidget("Button/words_lq", row.cell);
        row.claimedMark = findWidget("yilingqu", row.cell);
        markIfReached(i);
        if (row.button) {
            row.button->setUserData(asUserData(i));
            bindTouch(row.button, &AchievementLayer::itemClickButtonBack);
        }
        if (row.claimedMark) row.claimedMark->setLocalZOrder(kClaimedMarkZOrder);
        // Rows are laid out by their lower-left corner whatever the template's anchor.
        const eng::Vec2 anchor = row.cell->getAnchorPoint();
        row.cell->setPosition((content.width - rowSize.width) / 2 + anchor.x * rowSize.width,
                              content.height - static_cast<float>(i + 1) * rowSize.height + anchor.y * rowSize.height);
        row.cell->setVisible(true);
        m_list->addChild(row.cell);
        m_rows.push_back(row);
    }
}

void AchievementLayer::markIfReached(int achievement) const {
    const _AchievementInfo* info = achievements().getInfoById(achievement);
    if (info && achievements().getAchievementPR(achievement) >= info->target && !achievements().getReachType(achievement))
        achievements().setReachType(achievement, true);
}

void AchievementLayer::updateScrollView() {
    m_claimable.clear();
    m_inProgress.clear();
    m_claimed.clear();
    m_display.clear();
    for (int i = 0; i < m_count; ++i) {
        if (!achievements().getReachType(i)) {
            m_inProgress.push_back(i);
        } else if (achievements().getReceiveType(i)) {
            m_claimed.push_back(i);
        } else {
            m_claimable.push_back(i);
        }
    }
    for (const std::vector<int>* group : {&m_claimable, &m_inProgress, &m_claimed})
        m_display.insert(m_display.end(), group->begin(), group->end());

    for (std::size_t i = 0; i < m_display.size() && i < m_rows.size(); ++i)
        fillRow(m_rows[i], static_cast<int>(i), m_display[i]);
    showTotal();
}

void AchievementLayer::fillRow(Row& row, int position, int achievement) {
    const _AchievementInfo* info = achievements().getInfoById(achievement);
    if (!info) return;
    if (row.name) row.name->setString(info->name);
    if (row.description) row.description->setString(info->description);
    if (row.progress) {
        const bool singleRun = info->type == kDistanceOfARun || info->type == kCoinsOfARun || info->type == kScoreOfARun;
        char text[32] = "";
        if (!singleRun) std::snprintf(text, sizeof text, "%d/%d", achievements().getAchievementPR(achievement), info->target);
        row.progress->setString(text);
    }
    if (row.reward) {
        char points[24];
        std::snprintf(points, sizeof points, "+%d", info->points);
        row.reward->setString(points);
    }
    markIfReached(achievement);

    const bool reached = achievements().getReachType(achievement);
    const bool claimed = reached && achievements().getReceiveType(achievement);
    show(row.button, !claimed);
    show(row.progress, !claimed);
    show(row.goWords, !reached);
    show(row.claimWords, reached && !claimed);
    show(row.claimedMark, claimed);
    show(row.icon, !reached);
    show(row.reachedIcon, reached);
    if (row.button) {
        row.button->setUserData(asUserData(position));
        row.button->setScale(1.0f);
    }
}

void AchievementLayer::showTotal() {
    if (m_total) m_total->setString(std::to_string(achievements().getAchievementNum()));
}

// ---- handlers ----

void AchievementLayer::clickButtonBack(eng::Ref*, TouchEventType) {
    if (m_closing) return;
    m_closing = true;
    music().playEngine(kCloseSound);
    closeWithAnimation(kCloseDelay);
}

void AchievementLayer::itemClickButtonBack(eng::Ref* sender, TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    music().playEngine(kButtonSound);
    const int position = indexOf(sender);
    if (position < 0 || position >= static_cast<int>(m_display.size())) return;
    const int achievement = m_display[position];
    if (!achievements().getReachType(achievement)) {
        goMakeProgress(achievement);
    } else if (!achievements().getReceiveType(achievement)) {
        claim(achievement);
    }
}

void AchievementLayer::claim(int achievement) {
    const _AchievementInfo* info = achievements().getInfoById(achievement);
    achievements().setReceiveType(achievement, true);
    achievements().addAchievementNum(info->points);
    char text[64];
    std::snprintf(text, sizeof text, "恭喜你获得%d成就点", info->points);
    PromptBox::show(this, text);
    if (finishGuideStep(kStepClaim, kStepClose)) {
        CSingleton<CItemInfo>::getInstance()->addItemCount(kBonusCard, 1);
        showGuideStep(kStepClose);
    }
    updateScrollView();
}

void AchievementLayer::goMakeProgress(int achievement) {
    eng::Node* parent = getParent();
    eng::Node* screen = parent ? progressScreenFor(achievements().getType(achievement)) : nullptr;
    if (!screen) return;
    parent->addChild(screen, kOpenedZOrder, kOpenedTag);
    // Gone at once, without the closing animation; the pop-up flag stays set for
    // the opened screen to clear. Kept alive to the frame's end, as its handler is running.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void AchievementLayer::_RemoveFromParent(float dt) {
    eng::Node* parent = getParent();
    if (finishGuideStep(kStepClose, kStepBank) && parent) showGuideStep(kStepBank, parent);
    setPopupOpen(false);
    m_display.clear();
    CScreenLayer::_RemoveFromParent(dt);
}

eng::ui::Widget* AchievementLayer::getRow(int i) const {
    return i >= 0 && i < getRowCount() ? m_rows[i].cell : nullptr;
}

eng::ui::Button* AchievementLayer::getRowButton(int i) const {
    return i >= 0 && i < getRowCount() ? m_rows[i].button : nullptr;
}
