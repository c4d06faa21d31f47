/*
 * Shows achievements as a scrolling list and lets the player claim the reached ones. init() loads
 * the layout, clones one row per achievement and then calls updateScrollView(), which sorts the
 * achievement indices into display_ and refills the rows from it. Rows keep their places on
 * screen; what moves is the achievement each one shows, so a tap is resolved from button to
 * position to display_ to achievement. A claim is written to the achievement data first, and the
 * list is then rebuilt from that data.
 */
#include "src/economy/AchievementLayer.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/app/Navigation.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/FixedIds.h"
#include "src/misc/PromptBox.h"
#include "src/screen/TableAccess.h"

namespace {

using eng::ui::Widget;

constexpr int CLOSE_TAG = 0;
constexpr float CLOSE_DELAY = 0.5f;
constexpr int CLAIMED_MARK_Z_ORDER = 10;

// Achievement types whose progress is a single run's figure, shown without a count.
constexpr int DISTANCE_OF_A_RUN = 2, COINS_OF_A_RUN = 4, SCORE_OF_A_RUN = 5;
constexpr int HERO_COUNT = 6;   // made at the hero altar; all others in the stages

// Tutorial: the first claim, with a hero card as a bonus, then the way out.
constexpr int STEP_CLAIM = 13, STEP_CLOSE = 14, STEP_BANK = 15;
constexpr int BONUS_CARD = 11;

// Reads back the index stored by asUserData(). The number is kept in the pointer itself, so
// nothing is allocated and the pointer must never be dereferenced. A sender that is not a node
// gives -1, which the tap handler's range check rejects.
int indexOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}
void* asUserData(int index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

// Where an achievement's progress is made: the hero altar for collecting
// heroes, the stage map for everything else.
// The screen where an achievement's progress is made, and whether it is a
// pop-up (which takes over the open pop-up flag; the stage map is none).
struct ProgressScreen {
    // Null when the screen could not be made; goMakeProgress() then leaves this one open.
    eng::Node* screen;
    bool popup;
};
ProgressScreen progressScreenFor(int type) {
    if (type == HERO_COUNT) return {Navigation::newAltar(), true};
    return {Navigation::newStageMap(), false};
}

// Layout parts may be missing, in which case findWidget() leaves a null in the row; the check here
// lets fillRow() switch parts without testing each.
void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

}   // namespace

bool AchievementLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_chengjiu.json")) return false;   // logged; no screen without its close button
    bindTouchEnded(findWidget("close"), CLOSE_TAG, &AchievementLayer::clickButtonBack);
    playScreenAnimation("Animation0");

    // Needed before buildRows(), which makes this many rows. Indices 0 to count_ - 1 are also used
    // as achievement ids throughout.
    count_ = static_cast<int>(achievements().getAchievementInfo().size());
    list_ = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    template_ = findWidget("achievement");
    buildRows();

    total_ = findWidget<eng::ui::DigitAtlasText>("Info/cjz/number");
    showTotal();
    const int step = guideStep();
    if (step == STEP_CLAIM || step == STEP_CLOSE) showGuideStep(step);
    // Comes after buildRows(), since it fills existing rows and creates none. Until it has run,
    // the cloned rows still carry the template's texts.
    updateScrollView();
    return true;
}

void AchievementLayer::buildRows() {
    if (!list_ || !template_) {
        eng::log("AchievementLayer",
                 "UI/ui_chengjiu.json: no \"Info/ScrollView\" or no \"achievement\"; the list stays empty");
        return;
    }
    list_->setTouchEnabled(true);
    list_->setBounceEnabled(true);
    const eng::Size rowSize = template_->getContentSize();
    // The inner container is as tall as all the rows together: 20 rows of height 100 give 2000.
    // The number of rows never changes afterwards, so this is set only once, unlike the order of
    // their contents.
    list_->setInnerContainerSize(eng::Size(rowSize.width, rowSize.height * static_cast<float>(count_)));
    rows_.reserve(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        Row row;
        row.cell = template_->clone();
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
        // Marks achievements before updateScrollView() first groups them. fillRow() marks too, but
        // by then the groups are settled, and a newly reached achievement would stand among those
        // in progress until the next refresh.
        markIfReached(i);
        if (row.button) {
            // Provisional: fillRow() replaces it with the row's position in display_.
            row.button->setUserData(asUserData(i));
            bindTouch(row.button, &AchievementLayer::itemClickButtonBack);
        }
        if (row.claimedMark) row.claimedMark->setLocalZOrder(CLAIMED_MARK_Z_ORDER);
        placeListRow(list_, row.cell, i, rowSize.height);
        row.cell->setVisible(true);
        list_->addChild(row.cell);
        // A Row holds plain pointers into the cell, so copying it is cheap; the cell itself
        // belongs to the list it was just added to.
        rows_.push_back(row);
    }
}

// Sets the stored reached flag once progress meets the target: with a target of 50, progress 49
// leaves it alone and 50 sets it. A flag already set is not written again, and none is ever
// cleared here, so an achievement stays reached even if its progress figure later drops. An
// unknown id does nothing.
void AchievementLayer::markIfReached(int achievement) const {
    const _AchievementInfo* info = achievements().getInfoById(achievement);
    if (info && achievements().getAchievementPR(achievement) >= info->target &&
        !achievements().getReachType(achievement))
        achievements().setReachType(achievement, true);
}

// Rebuilds the order from the stored flags and refills the rows. Each index lands in exactly one
// group and keeps table order within it. If 0 and 3 are in progress, 1 is claimed and 2 is
// claimable, display_ becomes 2, 0, 3, 1. Must run after any change to the flags, or the buttons
// would go on pointing at the old order.
void AchievementLayer::updateScrollView() {
    claimable_.clear();
    inProgress_.clear();
    claimed_.clear();
    display_.clear();
    for (int i = 0; i < count_; ++i) {
        if (!achievements().getReachType(i)) {
            inProgress_.push_back(i);
        } else if (achievements().getReceiveType(i)) {
            claimed_.push_back(i);
        } else {
            claimable_.push_back(i);
        }
    }
    for (const std::vector<int>* group : {&claimable_, &inProgress_, &claimed_})
        display_.insert(display_.end(), group->begin(), group->end());

    for (std::size_t i = 0; i < display_.size() && i < rows_.size(); ++i)
        fillRow(rows_[i], static_cast<int>(i), display_[i]);
    // The total is refreshed along with the rows because claim() relies on this call to show the
    // points just added.
    showTotal();
}

void AchievementLayer::fillRow(Row& row, int position, int achievement) {
    const _AchievementInfo* info = achievements().getInfoById(achievement);
    if (!info) return;
    if (row.name) row.name->setString(info->name);
    if (row.description) row.description->setString(info->description);
    if (row.progress) {
        const bool singleRun =
            info->type == DISTANCE_OF_A_RUN || info->type == COINS_OF_A_RUN || info->type == SCORE_OF_A_RUN;
        // Large enough for any pair: two ints of up to 11 characters, the slash and the terminator
        // make 24. For single-run types it stays empty, which also wipes the count of whatever
        // achievement this row showed before.
        char text[32] = "";
        if (!singleRun)
            std::snprintf(text, sizeof text, "%d/%d", achievements().getAchievementPR(achievement), info->target);
        row.progress->setString(text);
    }
    if (row.reward) {
        char points[24];
        std::snprintf(points, sizeof points, "+%d", info->points);
        row.reward->setString(points);
    }
    markIfReached(achievement);

    const bool reached = achievements().getReachType(achievement);
    // The two flags give three looks. Not reached: button with the go words, count and plain icon.
    // Reached but unclaimed: button with the claim words, count and reached icon. Claimed: reached
    // icon and mark, no button or count. Each part is set both ways because the row may have shown
    // another state before.
    const bool claimed = reached && achievements().getReceiveType(achievement);
    show(row.button, !claimed);
    show(row.progress, !claimed);
    show(row.goWords, !reached);
    show(row.claimWords, reached && !claimed);
    show(row.claimedMark, claimed);
    show(row.icon, !reached);
    show(row.reachedIcon, reached);
    if (row.button) {
        // Stores the position, not the achievement id; itemClickButtonBack() looks the id up in
        // display_.
        row.button->setUserData(asUserData(position));
        row.button->setScale(1.0f);
    }
}

void AchievementLayer::showTotal() {
    if (total_) total_->setString(std::to_string(achievements().getAchievementNum()));
}

// ---- handlers ----

void AchievementLayer::clickButtonBack(eng::Ref*, WidgetTouch) {
    // When beginClosing() refuses, neither the sound nor the closing animation is started.
    if (!beginClosing()) return;
    music().playEngine(CLOSE_SOUND);
    closeWithAnimation(CLOSE_DELAY);
}

void AchievementLayer::itemClickButtonBack(eng::Ref* sender, WidgetTouch type) {
    if (!pressFeedback(sender, type)) return;
    music().playEngine(BUTTON_SOUND);
    const int position = indexOf(sender);
    // Also covers a tap after _RemoveFromParent() has emptied display_.
    if (position < 0 || position >= static_cast<int>(display_.size())) return;
    const int achievement = display_[position];
    // The flags are read again here, so the tap acts on the stored state, not on the words the
    // button shows. A claimed achievement matches neither branch, which keeps its points from
    // being paid twice.
    if (!achievements().getReachType(achievement)) {
        goMakeProgress(achievement);
    } else if (!achievements().getReceiveType(achievement)) {
        eng::SettingsStore::Transaction claimed;   // the mark, the points and any bonus card in one commit
        claim(achievement);
    }
}

void AchievementLayer::claim(int achievement) {
    const _AchievementInfo* info = achievements().getInfoById(achievement);
    // Has to be set before updateScrollView() below, which uses it to move the achievement to the
    // claimed group at the end of the list.
    achievements().setReceiveType(achievement, true);
    achievements().addAchievementNum(info->points);
    char text[64];
    std::snprintf(text, sizeof text, "恭喜你获得%d成就点", info->points);
    PromptBox::show(this, text);
    // The bonus card hangs on the result of finishGuideStep(), so an ordinary claim outside the
    // tutorial pays points only.
    if (finishGuideStep(STEP_CLAIM, STEP_CLOSE)) CSingleton<CItemInfo>::getInstance()->addItemCount(BONUS_CARD, 1);
    if (peekGuideStep() == STEP_CLOSE) showGuideStep(STEP_CLOSE);
    updateScrollView();
}

// Opens the other screen on this screen's parent and then removes this one. The parent is fetched
// first, as it can't be reached after the removal, and both early returns leave this screen as it
// was.
void AchievementLayer::goMakeProgress(int achievement) {
    eng::Node* parent = getParent();
    if (!parent) return;
    const ProgressScreen opened = progressScreenFor(achievements().getType(achievement));
    if (!opened.screen) return;
    parent->addChild(opened.screen, OPENED_Z_ORDER, OPENED_TAG);
    // Gone at once, without the closing animation; a pop-up opened keeps the pop-up
    // flag set for itself to clear, the stage map needs it clear to open its stages.
    // Kept alive to the frame's end, as its handler is running.
    if (!opened.popup) setPopupOpen(false);
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void AchievementLayer::_RemoveFromParent(float dt) {
    eng::Node* parent = getParent();
    // Done while the parent can still be read; the base class call stays last. goMakeProgress()
    // does not call this method, which is why it deals with the pop-up flag itself.
    if (parent) advanceGuideStep(STEP_CLOSE, STEP_BANK, parent);
    setPopupOpen(false);
    display_.clear();
    CScreenLayer::_RemoveFromParent(dt);
}

// Rows are counted by place on screen, so the achievement shown in row i is display_[i]. Out of
// range gives null.
eng::ui::Widget* AchievementLayer::getRow(int i) const {
    return i >= 0 && i < getRowCount() ? rows_[i].cell : nullptr;
}

eng::ui::Button* AchievementLayer::getRowButton(int i) const {
    return i >= 0 && i < getRowCount() ? rows_[i].button : nullptr;
}
