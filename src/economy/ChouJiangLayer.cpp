/*
 * Runs a prize wheel where a press settles the draw and credits its prizes at once, and what
 * follows only shows the outcome. init wires the buttons and works out whether the day's free draw
 * is left. A draw opens a store transaction and calls roll once for each roll; startMarker then
 * begins a chain of timers: updateArmature moves the marker to target_, updateOver opens the prize
 * box, onBoxCallBack starts its closing and _RemoveFromBox ends the round. The draw buttons stay
 * off from the draw to that last step, because target_ and prizes_ hold a single round.
 */
#include "src/economy/ChouJiangLayer.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureCache.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/app/GameClock.h"
#include "src/app/PercentRoll.h"
#include "src/data/CChouJiangInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/FixedIds.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/TableAccess.h"

namespace {

using eng::ui::Widget;

// In seconds. The four fast laps are 32 ticks, about 1.6 s, and the last lap adds at most about
// 0.7 s at the slow tick.
constexpr float FAST_TICK = 0.05f, SLOW_TICK = 0.1f, BOX_DELAY = 1.0f;
constexpr float BOX_CLOSE_DELAY = 0.6f, CLOSE_DELAY = 0.3f;
constexpr int BOX_Z_ORDER = 100, MARKER_Z_ORDER = 10;
constexpr int FREE_RECORD = 1;

// Persisted: the day of the year of the last free draw and whether it is still to take.
constexpr const char* DAY_KEY = "day";
constexpr const char* FREE_KEY = "freeTypeToday";
// The calendar year of that day, so the same day a year later is a new day.
constexpr const char* YEAR_KEY = "freeDrawYear";

// Tutorial steps met here.
constexpr int STEP_OPEN = 45, STEP_BOX = 46, STEP_BOX_CLOSED = 47, STEP_FINAL = 100;

// Marker centres of the wheel positions, in design points.
constexpr float POSITION_X[ChouJiangLayer::POSITIONS] = {479, 608, 663, 608, 479, 340, 283, 337};
constexpr float POSITION_Y[ChouJiangLayer::POSITIONS] = {447, 383, 261, 136, 73, 137, 261, 383};
// Shares its index with the two coordinate tables. Kind 1 stands at four positions, kind 2 at two,
// kinds 3 and 4 at one each.
constexpr int POSITION_KIND[ChouJiangLayer::POSITIONS] = {4, 1, 2, 1, 3, 1, 2, 1};

// The price is in diamonds and priceText is the same number for the button's label, so the two
// must change together. The record is the id of the prize table entry rolled on.
struct PaidDraw {
    int tag, price, record, rolls;
    const char* priceText;
};
constexpr PaidDraw PAID_DRAWS[] = {{ChouJiangLayer::ONE_TAG, 1, 1, 1, "1"},
                                   {ChouJiangLayer::TEN_TAG, 8, 2, 10, "8"},
                                   {ChouJiangLayer::HUNDRED_TAG, 88, 3, 100, "88"}};
constexpr const char* DRAW_BUTTONS[] = {"Image_51/button", "Button_0", "Button_1", "Button_2"};

}   // namespace

// A prize entry holds the item id, the exclusive upper bound of its range and the amount, in that
// order. With bounds 10, 30, 60, a roll of 9 wins entry 0, a roll of 10 entry 1 and a roll of 60
// goes on to entry 3. A missing bound counts as 0.
int ChouJiangLayer::winningEntry(const _ChouJiangInfo& record, int roll) {
    auto bound = [&record](int k) {
        return k >= 0 && k < int(record.prizes.size()) && record.prizes[k].size() > 1 ? record.prizes[k][1] : 0;
    };
    for (int k = 0; k < POSITIONS - 1; ++k)
        if (roll >= bound(k - 1) && roll < bound(k)) return k;
    // Below bound(6) some range above always holds the roll, however the bounds run.
    return POSITIONS - 1;
}

int ChouJiangLayer::kindOf(int position) {
    return position >= 0 && position < POSITIONS ? POSITION_KIND[position] : 0;
}

eng::Vec2 ChouJiangLayer::positionOf(int position) {
    return position >= 0 && position < POSITIONS ? eng::Vec2(POSITION_X[position], POSITION_Y[position]) : eng::Vec2();
}

bool ChouJiangLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_choujiang.json")) return false;   // logged; no screen without its close button
    playScreenAnimation("Animation0");
    bindTouchEnded(findWidget("close"), CLOSE_TAG, &ChouJiangLayer::onCloseCallBack);
    for (const char* plus : {"jinbi/Image_58", "diamond/Image_58"})
        if (Widget* w = findWidget(plus)) w->setVisible(false);
    coinLabel_ = findWidget<eng::ui::DigitAtlasText>("jinbi/number");
    diamondLabel_ = findWidget<eng::ui::DigitAtlasText>("diamond/number");
    if (coinLabel_) coinLabel_->setString(std::to_string(player().getMoney()));
    showDiamonds();

    // One free draw a calendar day.
    const std::tm now = GameClock::now();
    today_ = now.tm_yday;
    thisYear_ = now.tm_year + 1900;
    eng::SettingsStore& store = *eng::SettingsStore::getInstance();
    const int storedDay = store.getInt(DAY_KEY, today_);
    const int storedYear = store.getInt(YEAR_KEY, thisYear_);
    const bool freeLeft = store.getBool(FREE_KEY, true);
    // The stored flag counts only on the day and year it was written; on another date the draw is
    // back, although nothing here ever sets the flag to true again. With nothing stored, the
    // defaults give today and true, so a new player has one draw.
    freeDrawsLeft_ = storedDay == today_ && storedYear == thisYear_ ? (freeLeft ? 1 : 0) : 1;
    freeLabel_ = findWidget<eng::ui::Text>("Image_51/button/number");
    if (freeLabel_) freeLabel_->setString(std::to_string(freeDrawsLeft_) + "/1");

    // Same order as DRAW_BUTTONS. The free button comes first, so paid draw i belongs to button i
    // + 1 below.
    const int tags[] = {FREE_TAG, ONE_TAG, TEN_TAG, HUNDRED_TAG};
    for (int i = 0; i < 4; ++i) {
        drawButtons_[i] = findWidget(DRAW_BUTTONS[i]);
        bindTouchEnded(drawButtons_[i], tags[i], &ChouJiangLayer::onCloseCallBack);
    }
    for (int i = 0; i < 3; ++i)
        if (auto* price = findWidget<eng::ui::Text>("diamondNum", drawButtons_[i + 1]))
            price->setString(PAID_DRAWS[i].priceText);

    // The wheel shows what the free draw's record pays at each position.
    const _ChouJiangInfo* shown = CChouJiangInfo::getInstance()->getInfoById(FREE_RECORD);
    // Only the pictures come from this record. The draws of 10 and 100 roll on records 2 and 3,
    // yet the marker stops on the same eight pictures. Layout names count from 1, positions from
    // 0.
    for (int k = 0; k < POSITIONS; ++k) {
        auto* picture = findWidget<eng::ui::ImageView>("Image_51/prop_" + std::to_string(k + 1));
        _ItemInfo* item = shown && int(shown->prizes.size()) > k && !shown->prizes[k].empty()
                              ? CSingleton<CItemInfo>::getInstance()->getInfoById(shown->prizes[k][0])
                              : nullptr;
        if (picture && item)
            picture->loadTexture(std::to_string(item->image) + ".png", eng::ui::ImageSource::SHEET_FRAME);
    }

    eng::ArmatureCache::getInstance().addFile("UI/choujiang.ExportJson");
    marker_ = eng::Armature::create("choujiang");
    marker_->getAnimation()->playAt(0);
    marker_->setVisible(false);
    addChild(marker_, MARKER_Z_ORDER);

    // Back after a relaunch with the prize box gone: its closing is taken as done.
    if (peekGuideStep() == STEP_BOX) finishGuideStep(STEP_BOX, STEP_BOX_CLOSED);
    // Read after the step above has been finished, so that a step just moved from 46 to 47 shows
    // its hint right away.
    const int step = guideStep();
    if (step == STEP_OPEN || step == STEP_BOX_CLOSED) showGuideStep(step);
    return true;
}

void ChouJiangLayer::showDiamonds() {
    if (diamondLabel_) diamondLabel_->setString(std::to_string(player().getGold()));
}

void ChouJiangLayer::setDrawButtonsEnabled(bool enabled) {
    for (Widget* button : drawButtons_)
        if (button) button->setTouchEnabled(enabled);
}

// One handler serves all five buttons and tells them apart by tag. Closing stays possible while
// the marker runs: the prizes are already credited, so only the display is cut short.
void ChouJiangLayer::onCloseCallBack(eng::Ref* sender, WidgetTouch) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == CLOSE_TAG) {
        if (!beginClosing()) return;
        playSound(CLOSE_SOUND);
        closeWithAnimation(CLOSE_DELAY);
        return;
    }
    playSound(BUTTON_SOUND);
    if (tag == FREE_TAG) {
        freeDraw();
        return;
    }
    for (const PaidDraw& draw : PAID_DRAWS)
        if (draw.tag == tag) paidDraw(draw.price, draw.record, draw.rolls);
}

void ChouJiangLayer::freeDraw() {
    const _ChouJiangInfo* record = CChouJiangInfo::getInstance()->getInfoById(FREE_RECORD);
    // The tutorial's draw is the free one even when the day's went before it
    // (a new player has no diamonds for the others).
    const bool tutorialDraw = peekGuideStep() == STEP_OPEN;
    if (freeDrawsLeft_ <= 0 && !tutorialDraw) {
        PromptBox::show(this, "免费抽奖次数已用尽");
    } else if (record) {
        eng::SettingsStore::Transaction draw;   // the day's free draw spent and its prize given in one commit
        // The tutorial's draw may run with none left, and the count must not fall to -1 on the
        // label.
        if (freeDrawsLeft_ > 0) --freeDrawsLeft_;
        setDrawButtonsEnabled(false);
        if (freeLabel_) freeLabel_->setString(std::to_string(freeDrawsLeft_) + "/1");
        eng::SettingsStore& store = *eng::SettingsStore::getInstance();
        store.setInt(DAY_KEY, today_);
        store.setInt(YEAR_KEY, thisYear_);
        store.setBool(FREE_KEY, false);
        roll(*record);
        startMarker();
        finishGuideStep(STEP_OPEN, STEP_BOX);
    }
    // Also reached when the draw is refused, so the tutorial hint goes away on any press of the
    // free button.
    removeChildByTag(GUIDE_TAG, true);
}

void ChouJiangLayer::paidDraw(int price, int recordIndex, int rolls) {
    const _ChouJiangInfo* record = CChouJiangInfo::getInstance()->getInfoById(recordIndex);
    if (player().getGold() < price) {
        PromptBox::show(this, "钻石不足");
        return;
    }
    // Tested before the price is taken, so a missing record costs nothing.
    if (!record) return;
    eng::SettingsStore::Transaction draw;   // the price and every prize in one commit
    player().addGold(-price);
    // Only a starting value: each roll overwrites it, so after a draw of ten the marker stops on
    // the tenth prize, and the box alone shows the other nine.
    target_ = 3;
    setDrawButtonsEnabled(false);
    for (int i = 0; i < rolls; ++i) roll(*record);
    startMarker();
}

// Runs inside the caller's open transaction. The kind's count goes up by one per roll whatever the
// amount credited, so the box's numbers count wins and add up to 10 after a draw of ten.
void ChouJiangLayer::roll(const _ChouJiangInfo& record) {
    const int k = winningEntry(record, rollPercent());
    target_ = k;
    ++prizes_[kindOf(k) - 1];
    const std::vector<int>& prize = record.prizes[k];
    if (prize.size() > 2) CSingleton<CItemInfo>::getInstance()->addItemCount(prize[0], prize[2]);
    eng::log("ChouJiangLayer", "中奖下标%d", k);
}

void ChouJiangLayer::startMarker() {
    step_ = 0;
    laps_ = 0;
    marker_->setPosition(positionOf(0));
    marker_->setVisible(true);
    schedule(&ChouJiangLayer::updateArmature, FAST_TICK);
}

void ChouJiangLayer::updateArmature(float) {
    // Step 8 is past the last position and wraps to 0. The fourth wrap also switches to the slow
    // tick, and the marker can stop from that tick on: with target 3 it shows positions 0, 1 and 2
    // once more and halts on 3.
    if (step_ > POSITIONS - 1) {
        ++laps_;
        step_ = 0;
        if (laps_ >= FAST_LAPS) schedule(&ChouJiangLayer::updateArmature, SLOW_TICK);
    }
    marker_->setPosition(positionOf(step_));
    if (laps_ >= FAST_LAPS && step_ == target_) {
        unschedule(&ChouJiangLayer::updateArmature);
        schedule(&ChouJiangLayer::updateOver, BOX_DELAY);
        return;
    }
    // paidDraw leaves the diamond label alone; the new balance appears with the marker's first
    // moves.
    showDiamonds();
    ++step_;
}

void ChouJiangLayer::updateOver(float) {
    if (guideStep() == STEP_BOX) showGuideStep(STEP_BOX);
    marker_->setVisible(false);
    // The timer repeats, so it is removed on its first call to open just one box per draw.
    unschedule(&ChouJiangLayer::updateOver);
    box_ = eng::ui::LayoutReader::createWidget("UI/ui_jiangpin.json");
    if (!box_ || !root_) {
        eng::log("ChouJiangLayer", "UI/ui_jiangpin.json: no prize box");
        // Without a box nobody could press its close button, so the round is ended here; otherwise
        // the draw buttons would stay off.
        _RemoveFromBox(0);
        return;
    }
    root_->addChild(box_, BOX_Z_ORDER);
    if (Widget* close = box_->getChildByPath("bg/close")) {
        close->setTag(CLOSE_TAG);
        close->setTouchEnabled(true);
        close->setTouchHandler([this](eng::Ref* s, WidgetTouch t) {
            if (t == WidgetTouch::ENDED) onBoxCallBack(s, t);
        });
    }
    for (int kind = 1; kind <= KINDS; ++kind) {
        auto* count = dynamic_cast<eng::ui::DigitAtlasText*>(
            box_->getChildByPath("bg/jiangpin/prop_" + std::to_string(kind) + "/number"));
        if (count) count->setString(std::to_string(prizes_[kind - 1]));
    }
    eng::ui::playLayoutAnimation(box_, "Animation0");
}

void ChouJiangLayer::onBoxCallBack(eng::Ref*, WidgetTouch) {
    playSound(CLOSE_SOUND);
    if (box_) eng::ui::playLayoutAnimation(box_, "Animation1");
    scheduleOnce(&ChouJiangLayer::_RemoveFromBox, BOX_CLOSE_DELAY);
}

// Ends the round for both the closed box and the one that failed to load. The counts are cleared
// here and nowhere else, so they must be read into the box before this runs.
void ChouJiangLayer::_RemoveFromBox(float) {
    advanceGuideStep(STEP_BOX, STEP_BOX_CLOSED);
    setDrawButtonsEnabled(true);
    prizes_.fill(0);
    if (box_) box_->removeFromParentAndCleanup(true);
    box_ = nullptr;
}

void ChouJiangLayer::_RemoveFromParent(float dt) {
    // Comes before the base class call, while the parent that the next hint is handed to can still
    // be asked for.
    if (getParent()) advanceGuideStep(STEP_BOX_CLOSED, STEP_FINAL, getParent());
    setPopupOpen(false);
    unschedule(&ChouJiangLayer::updateArmature);
    CScreenLayer::_RemoveFromParent(dt);
}
