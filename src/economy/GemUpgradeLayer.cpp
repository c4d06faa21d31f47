/*
 * Turns two equal gems and some coins into one gem of the next grade. updateScrollView rebuilds
 * the list, the two slots and the preview from the item table and chosenRow_, and is called after
 * each change of either. A row's button sets the choice in itemClickButtonBack; clickButtonBack
 * pays and gives the new gem in one commit, then updateHeCheng shows the result and removeBaoShi
 * clears it. paidGem_ is set from the press to that clearing and blocks further choices and
 * presses, since the list is out of date until the first of the two timers fires.
 */
#include "src/economy/GemUpgradeLayer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/FixedIds.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/TableAccess.h"
#include "src/widgets/CItemIcon.h"

namespace {

using eng::ui::Widget;

// Seconds. COMMIT_DELAY times only the clearing of the result: coins and gems have already changed
// hands at the press, RESULT_DELAY earlier.
constexpr float CLOSE_DELAY = 0.5f, RESULT_DELAY = 1.0f, COMMIT_DELAY = 1.0f;
constexpr float PRESSED_SCALE = 1.05f;
// Every icon added by this screen carries this one tag, in rows and slots alike, so that a refresh
// can find and remove it without keeping pointers.
constexpr int ICON_TAG = CIcon::SCREEN_TAG;
constexpr int SLOT_ICON_Z_ORDER = 10;
// The "<2" labels spell this number out and must change with it.
constexpr int GEMS_PER_SYNTHESIS = 2;
const eng::Vec2 LEFT_SLOT(93, 334), RIGHT_SLOT(263, 334);
constexpr float RESULT_START_SCALE = 4.0f, RESULT_GROW_TIME = 0.3f;

// Tutorial steps met here.
constexpr int STEP_OPEN = 37, STEP_CHOSEN = 38, STEP_RESULT = 39, STEP_HUB_BANK = 40;

enum class Style { FRAMED = 0, WORDS = 1 };

// Takes either kind of label, so callers need not know which one the layout uses. A null or any
// other widget is left alone.
void setLabel(Widget* widget, const std::string& text) {
    if (auto* digits = dynamic_cast<eng::ui::DigitAtlasText*>(widget)) digits->setString(text);
    if (auto* label = dynamic_cast<eng::ui::Text*>(widget)) label->setString(text);
}
void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

// Anchored at its corner, so that the icon fits the slot from the slot's origin without being
// given a position.
CItemIcon* slotIcon(_ItemInfo* item) {
    CItemIcon* icon = CItemIcon::createWithItemInfo(item, int(Style::FRAMED));
    if (icon) icon->setAnchorPoint(eng::Vec2(0, 0));
    return icon;
}

}   // namespace

// Grade 0 costs 100 coins, grade 3 costs 800.
int GemUpgradeLayer::costOf(int grade) {
    return int(100.0 * std::pow(2.0, grade));
}

// Accepts null, so results of a table lookup can be passed in unchecked.
bool GemUpgradeLayer::isGem(const _ItemInfo* item) {
    return item && (item->category == 3 || item->category == 4);
}

// Needs itemCount_, which init sets, and a gem that is not null. In a table of 30 items, gem 20
// leads to item 27, while gem 25 would lead to 32 and gives null.
_ItemInfo* GemUpgradeLayer::nextGrade(const _ItemInfo* gem) const {
    const int next = gem->id + NEXT_GRADE_STEP;
    return next < itemCount_ ? items().getInfoById(next) : nullptr;
}

bool GemUpgradeLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_hecheng.json", 2, 2)) return false;   // logged; no screen without its close button
    playScreenAnimation("Animation0");
    bindTouchEnded(findWidget("Info/close"), CLOSE_TAG, &GemUpgradeLayer::clickButtonBack);
    bindTouchEnded(findWidget("Info/stage_hero_Info/Button_58"), SYNTHESIS_TAG, &GemUpgradeLayer::clickButtonBack);

    itemCount_ = int(items().getItemInfo().size());
    for (int id = 0; id < itemCount_; ++id)
        if (isGem(items().getInfoById(id))) allGems_.push_back(items().getInfoById(id));

    list_ = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    template_ = findWidget("hero_1");
    if (list_ && template_) {
        list_->setTouchEnabled(true);
        list_->setBounceEnabled(true);
        template_->setVisible(false);
        // One row is made for each gem in the table, owned or not. The owned gems are a subset of
        // these, so a refresh only fills and shows rows and never has to create one.
        for (std::size_t i = 0; i < allGems_.size(); ++i) {
            Row r;
            r.row = template_->clone();
            if (Widget* prop = findWidget("propIcon", r.row)) {
                prop->setVisible(false);
                prop->setLocalZOrder(100);
            }
            r.name = findWidget("name", r.row);
            if (Widget* words = findWidget("name/words", r.row)) {
                words->setVisible(false);
                // The layout's own name plate is hidden, but its place is kept for the plate icon
                // that updateScrollView adds.
                r.wordsPosition = words->getPosition();
            }
            r.describe = findWidget<eng::ui::Text>("describe", r.row);
            if (r.describe) {
                // Keeps the description in a fixed box instead of letting the widget take the size
                // of its text.
                r.describe->ignoreContentAdaptWithSize(false);
                r.describe->setContentSize(eng::Size(201, 56));
            }
            r.count = findWidget("counterNumNum", r.row);
            r.button = findWidget("Button", r.row);
            if (r.button) {
                r.button->setTouchEnabled(true);
                // Receives every touch phase, not just the end, because the handler also scales
                // the button while it is held.
                r.button->setTouchHandler(
                    [this](eng::Ref* sender, WidgetTouch type) { itemClickButtonBack(sender, type); });
            }
            show(findWidget("Button/words_quxiao", r.row), false);
            r.row->setVisible(false);
            list_->addChild(r.row);
            rows_.push_back(r);
        }
    } else {
        eng::log("GemUpgradeLayer", "UI/ui_hecheng.json: no \"Info/ScrollView\" or \"hero_1\"");
    }

    left_ = findWidget("Info/stage_hero_Info/left");
    right_ = findWidget("Info/stage_hero_Info/right");
    result_ = findWidget("Info/stage_hero_Info/hecheng");
    resultName_ = findWidget<eng::ui::Text>("Info/stage_hero_Info/Label_1");
    resultText_ = findWidget<eng::ui::Text>("Info/stage_hero_Info/Label_1_2");
    resetSlotLabels();
    show(findWidget("Info/stage_hero_Info/Image_49_1"), false);
    show(findWidget("Info/stage_hero_Info/Image_49"), false);
    setLabel(resultName_, "");
    setLabel(resultText_, "");

    // Back at the selection's step after a relaunch, the selection itself is gone: it is asked for again.
    const int step = guideStep();
    if (step == STEP_OPEN || step == STEP_CHOSEN) showGuideStep(STEP_OPEN);
    if (step == STEP_RESULT) showGuideStep(STEP_RESULT);
    updateScrollView();
    return true;
}

// The state with nothing chosen. Each slot has a pair of labels, what the player has and "<" with
// what is needed: gems on the left, coins on the right. They stay hidden until a gem is chosen.
void GemUpgradeLayer::resetSlotLabels() {
    const char* paths[] = {"num_1", "num_2"};
    setLabel(findWidget("num_1", left_), "0");
    setLabel(findWidget("num_2", left_), "<2");
    setLabel(findWidget("num_1", right_), std::to_string(player().getMoney()));
    setLabel(findWidget("num_2", right_), "<0");
    for (const char* path : paths) {
        show(findWidget(path, left_), false);
        show(findWidget(path, right_), false);
    }
    show(findWidget("icon", right_), false);
}

void GemUpgradeLayer::updateScrollView() {
    for (int i = 0; i < shownRows_ && i < int(rows_.size()); ++i) {
        // A row holds two icons under the same tag, the framed picture and the name plate, and one
        // removal takes away one child, hence the loop.
        if (rows_[i].name) {
            while (rows_[i].name->getChildByTag(ICON_TAG)) rows_[i].name->removeChildByTag(ICON_TAG, true);
        }
        rows_[i].row->setVisible(false);
    }
    // The records belong to the item table; this list only points at them. It runs in id order,
    // and a gem whose count falls to 0 drops out and moves the later ones up a row.
    ownedGems_.clear();
    for (int id = 0; id < itemCount_; ++id) {
        _ItemInfo* item = items().getInfoById(id);
        if (isGem(item) && item->count > 0) ownedGems_.push_back(item);
    }
    shownRows_ = 0;
    if (list_ && template_) {
        const eng::Size cell = template_->getContentSize();
        list_->setInnerContainerSize(eng::Size(cell.width, float(ownedGems_.size()) * cell.height));
        for (std::size_t i = 0; i < ownedGems_.size() && i < rows_.size(); ++i) {
            _ItemInfo* gem = ownedGems_[i];
            Row& r = rows_[i];
            if (r.name) {
                if (CItemIcon* icon = CItemIcon::createWithItemInfo(gem, int(Style::FRAMED))) {
                    const eng::Size holder = r.name->getContentSize();
                    icon->setPosition(eng::Vec2(holder.width / 2, holder.height / 2));
                    r.name->addChild(icon, 1, ICON_TAG);
                }
                if (CItemIcon* words = CItemIcon::createWithItemInfo(gem, int(Style::WORDS))) {
                    words->setPosition(r.wordsPosition);
                    r.name->addChild(words, 1, ICON_TAG);
                }
            }
            setLabel(r.describe, gem->description);
            setLabel(r.count, std::to_string(gem->count));
            // The button carries its index into ownedGems_, stored in the pointer itself. It holds
            // good only until the next refresh, which numbers the rows anew.
            if (r.button) r.button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
            placeListRow(list_, r.row, int(i), cell.height);
            r.row->setVisible(true);
            ++shownRows_;
        }
    }

    // The choice is a row number, so it must be reset before a refresh that follows a change of
    // the owned gems, or it could mean another gem.
    const bool chosen = chosenRow_ >= 0 && chosenRow_ < int(ownedGems_.size());
    if (left_) left_->removeChildByTag(ICON_TAG, true);
    if (chosen && left_) {
        _ItemInfo* gem = ownedGems_[chosenRow_];
        if (CItemIcon* icon = slotIcon(gem)) left_->addChild(icon, SLOT_ICON_Z_ORDER, ICON_TAG);
        setLabel(findWidget("num_1", left_), std::to_string(gem->count));
        setLabel(findWidget("num_2", left_), "<2");
        setLabel(findWidget("num_1", right_), std::to_string(player().getMoney()));
        char cost[24];
        std::snprintf(cost, sizeof cost, "<%d", costOf(gem->grade));
        setLabel(findWidget("num_2", right_), cost);
        for (const char* path : {"num_1", "num_2"}) {
            show(findWidget(path, left_), true);
            show(findWidget(path, right_), true);
        }
        show(findWidget("icon", right_), true);
    }

    if (result_) result_->removeChildByTag(ICON_TAG, true);
    Widget* plus = findWidget("Info/stage_hero_Info/Image_49_1");
    Widget* arrow = findWidget("Info/stage_hero_Info/Image_49");
    _ItemInfo* next = chosen ? nextGrade(ownedGems_[chosenRow_]) : nullptr;
    if (!next) {
        setLabel(resultName_, "");
        setLabel(resultText_, "");
        show(plus, false);
        show(arrow, false);
        show(findWidget("icon", right_), false);
        return;
    }
    if (CItemIcon* icon = slotIcon(next)) {
        // Grey marks a preview; updateHeCheng later puts the gem there in full colour.
        icon->setGrey(true);
        if (result_) result_->addChild(icon, SLOT_ICON_Z_ORDER, ICON_TAG);
    }
    setLabel(resultName_, next->name);
    setLabel(resultText_, next->description);
    show(plus, true);
    show(arrow, true);
}

void GemUpgradeLayer::itemClickButtonBack(eng::Ref* sender, WidgetTouch type) {
    auto* button = static_cast<Widget*>(sender);
    if (type == WidgetTouch::BEGAN) {
        button->setScale(PRESSED_SCALE);
        return;
    }
    // Any phase but the first restores the size, so a touch that slides off or is cancelled does
    // not leave the button enlarged.
    button->setScale(1.0f);
    if (type != WidgetTouch::ENDED) return;
    playSound(BUTTON_SOUND);
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData()));
    if (paidGem_ || row < 0 || row >= int(ownedGems_.size())) return;
    _ItemInfo* gem = ownedGems_[row];
    // A gem below the top grade with no successor in the table is refused with the same prompt as
    // a top one, but logged, since it points to the table. A refusal leaves an earlier choice in
    // place.
    if (gem->grade >= TOP_GRADE || !nextGrade(gem)) {
        if (gem->grade < TOP_GRADE) eng::log("GemUpgradeLayer", "Info/ItemInfo.csv: gem %d has no next grade", gem->id);
        PromptBox::show(this, "已合成到最高级");
    } else if (gem->count < GEMS_PER_SYNTHESIS) {
        PromptBox::show(this, "合成材料不足");
    } else {
        chosenRow_ = row;
        advanceGuideStep(STEP_OPEN, STEP_CHOSEN);
    }
    updateScrollView();
}

void GemUpgradeLayer::clickButtonBack(eng::Ref* sender, WidgetTouch) {
    if (static_cast<eng::Node*>(sender)->getTag() == CLOSE_TAG) {
        if (!beginClosing()) return;
        playSound(CLOSE_SOUND);
        closeWithAnimation(CLOSE_DELAY);
        return;
    }
    playSound(BUTTON_SOUND);
    if (paidGem_ || chosenRow_ < 0 || chosenRow_ >= int(ownedGems_.size())) return;
    _ItemInfo* gem = ownedGems_[chosenRow_];
    // The checks on count, next grade and coins all come before the transaction, so a refusal
    // changes nothing. Having exactly the cost is enough: 400 coins pay for grade 2 and leave 0.
    if (gem->count < GEMS_PER_SYNTHESIS) return;
    _ItemInfo* next = nextGrade(gem);
    if (!next) return;
    const int cost = costOf(gem->grade);
    if (player().getMoney() < cost) {
        PromptBox::show(this, "金币不足");
        return;
    }
    {
        eng::SettingsStore::Transaction synthesis;   // the coins and two gems out, the new gem in: one commit
        player().addMoney(-cost);
        items().addItemCount(gem->id, -GEMS_PER_SYNTHESIS);
        items().addItemCount(next->id, 1);
        // The tutorial's step goes with the gems: a relaunch before the result shows
        // must not ask for a synthesis whose gems are gone.
        finishGuideStep(STEP_CHOSEN, STEP_RESULT);
    }
    // Kept as the gem itself, not its row, because the refresh before the result is shown may drop
    // that row when the last two gems were used.
    paidGem_ = gem;
    playScreenAnimation("Animation2");
    scheduleOnce(&GemUpgradeLayer::updateHeCheng, RESULT_DELAY);
}

void GemUpgradeLayer::updateHeCheng(float) {
    advanceGuideStep(STEP_CHOSEN, STEP_RESULT);
    // Both slots go back to their fixed places before the next animation starts.
    if (left_) left_->setPosition(LEFT_SLOT);
    if (right_) right_->setPosition(RIGHT_SLOT);
    playScreenAnimation("Animation3");
    for (Widget* slot : {left_, right_, result_})
        if (slot) slot->removeChildByTag(ICON_TAG, true);
    show(findWidget("Info/stage_hero_Info/Image_49_1"), false);
    show(findWidget("Info/stage_hero_Info/Image_49"), false);
    // Must come before the refresh, which would otherwise fill the slots again from the old row
    // number.
    chosenRow_ = -1;
    updateScrollView();

    // Worked out again from the gem paid with. The icon is added after updateScrollView, because
    // that call removes any tagged icon from the result slot.
    _ItemInfo* next = paidGem_ ? nextGrade(paidGem_) : nullptr;
    if (!next) return;
    if (CItemIcon* icon = CItemIcon::createWithItemInfo(next, int(Style::FRAMED))) {
        if (result_) {
            const eng::Size slot = result_->getContentSize();
            icon->setPosition(eng::Vec2(slot.width / 2, slot.height / 2));
            result_->addChild(icon, SLOT_ICON_Z_ORDER, ICON_TAG);
        }
        // Starts at four times its size and invisible, then shrinks to normal while fading in over
        // 0.3 s.
        icon->setScale(RESULT_START_SCALE);
        icon->setOpacity(0);
        icon->runAction(
            eng::Spawn::create(eng::FadeIn::create(RESULT_GROW_TIME), eng::ScaleTo::create(RESULT_GROW_TIME, 1.0f)));
    }
    scheduleOnce(&GemUpgradeLayer::removeBaoShi, COMMIT_DELAY);
    char text[160];
    // A name too long for the buffer is cut off, not written past its end.
    std::snprintf(text, sizeof text, "恭喜你获得1个%s", next->name.c_str());
    PromptBox::show(this, text);
}

// Ends the synthesis: with paidGem_ null, rows and the synthesis button respond again. The labels
// are reset here because a refresh without a choice does not hide them.
void GemUpgradeLayer::removeBaoShi(float) {
    if (result_) result_->removeChildByTag(ICON_TAG, true);
    paidGem_ = nullptr;
    resetSlotLabels();
    updateScrollView();
}

// Closing in the middle of the animation loses nothing, as the commit was made at the press. The
// hint is handed to the parent first, while there still is one.
void GemUpgradeLayer::_RemoveFromParent(float dt) {
    if (getParent()) advanceGuideStep(STEP_RESULT, STEP_HUB_BANK, getParent());
    setPopupOpen(false);
    allGems_.clear();
    ownedGems_.clear();
    CScreenLayer::_RemoveFromParent(dt);
}
