/*
 * Runs a shop screen whose rows of goods are paid for in diamonds, coins or achievement points,
 * depending on the tab. init clones a fixed set of rows once, and a tab change only rewrites them
 * through updateScrollView. Widgets carry their tab or row number as user data: a tab tap leads to
 * showLayer, while a buy tap stores chosenRow_ and goes on to payCallBack, which finds the good
 * from tab_ and chosenRow_, moves the balances and redraws. Tables, rows and pointGoods_ share one
 * index, so their order must agree. Closing can also settle a pending revive.
 */
#include "src/economy/ShopLayer.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/Navigation.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/FixedIds.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/TableAccess.h"
#include "src/widgets/CItemIcon.h"

namespace {

using eng::ui::Widget;

constexpr int CLOSE_TAG = 0;
constexpr int BUY_SOUND = 13;
constexpr float CLOSE_DELAY = 0.3f;
constexpr float PRESSED_SCALE = 1.05f;
constexpr float ROW_GAP = 5;
// Both the number of rows init clones and the length of the point table; no tab can show more
// goods than this.
constexpr int ROWS = 8;

// Tutorial steps met here.
constexpr int STEP_POINT_PURCHASE = 18, STEP_AFTER_PURCHASE = 19, STEP_LOTTERY = 44;

enum class Grant { COINS, STAMINA, ITEM };

// The texts are written by hand: line repeats the price, and for coins and stamina the amount too,
// so a changed number needs the same change in its text.
struct DiamondGood {
    const char* name;
    const char* line;
    int price;
    Grant grant;
    int amount;   // coins, stamina points, or the item id (one piece)
};

// The index is the row on the diamond tab and also picks the picture: the entry at index 3 is
// drawn with goldCoins_4.png, so reordering entries gives them other pictures.
const DiamondGood DIAMOND_GOODS[] = {
    {"小金币包", "1钻石=200金币", 1, Grant::COINS, 200},     {"中金币包", "5钻石=1100金币", 5, Grant::COINS, 1100},
    {"大金币包", "10钻石=2300金币", 10, Grant::COINS, 2300}, {"小体力包", "1钻石=5点体力", 1, Grant::STAMINA, 5},
    {"中体力包", "5钻石=28点体力", 5, Grant::STAMINA, 28},   {"大体力包", "10钻石=60点体力", 10, Grant::STAMINA, 60},
    {"冰女英雄卡", "消耗60钻石", 60, Grant::ITEM, 13},
};
// Has to stay at or below ROWS, because updateScrollView stops at the last cloned row and a
// further good would not be drawn.
constexpr int DIAMOND_ROWS = int(std::size(DIAMOND_GOODS));

// Tab 1: the paladin's hero card (hero 2, item 12) for coins.
constexpr const char* COIN_GOOD_NAME = "圣骑士英雄卡";
// Repeats COIN_GOOD_PRICE as text; the two have to change together.
constexpr const char* COIN_GOOD_LINE = "消耗5000金币";
constexpr int COIN_GOOD_PRICE = 5000, PALADIN_CARD = 12;

// Needs no texts: the name comes from the item table and the price line is printed from the
// number.
struct PointGood {
    int item;
    int price;
};
// Sized by ROWS, so a shorter list would still compile and leave trailing entries with item 0 at
// price 0.
const PointGood POINT_GOODS[ROWS] = {{14, 2000}, {9, 70}, {8, 50}, {18, 70}, {22, 60}, {26, 60}, {30, 70}, {31, 10}};

// The number is the pointer value itself, so nothing is allocated or freed and the pointer must
// not be followed. A null pointer reads back as 0, the same as row 0 or the diamond tab.
int userDataOf(eng::Ref* sender) {
    return static_cast<int>(reinterpret_cast<intptr_t>(static_cast<eng::Node*>(sender)->getUserData()));
}
void setRowData(Widget* widget, int value) {
    if (widget) widget->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

// A null widget, or one that is not a Text, fails the cast and is skipped, so callers can pass
// findWidget results unchecked.
void setText(Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(widget)) label->setString(text);
}
void setNumber(eng::ui::DigitAtlasText* label, int value) {
    if (label) label->setString(std::to_string(value));
}

// Tab buttons and highlights, with the tab each shows.
struct TabWidgets {
    const char* button;
    const char* highlight;
    int tab;
};
// The tab numbers are 0, 1 and 3, so they are no index into this table; showLayer compares the tab
// field instead.
const TabWidgets TABS[] = {{"zuanshi_1", "zuanshi_2", ShopLayer::DIAMOND_TAB},
                           {"jinbi_1", "jinbi_2", ShopLayer::COIN_TAB},
                           {"chengjiu_1", "chengjiu_2", ShopLayer::POINT_TAB}};

}   // namespace

// Gives false only when the base or the layout fails. The clones stay hidden until
// updateScrollView at the end fills them for tab_.
bool ShopLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_duihuan.json", 2, 2)) return false;   // logged; no screen without its close button
    playScreenAnimation("Animation0");
    bindTouchEnded(findWidget("bg/close"), CLOSE_TAG, &ShopLayer::clickButtonBack);
    // Button and highlight get the same tab and handler, so a tap works whichever of the two
    // receives it.
    for (const TabWidgets& t : TABS) {
        bindTab(t.button, t.tab);
        bindTab(t.highlight, t.tab);
    }
    diamonds_ = findWidget<eng::ui::DigitAtlasText>("bg/zuanshiNum");
    coins_ = findWidget<eng::ui::DigitAtlasText>("bg/jinbiNum");
    stamina_ = findWidget<eng::ui::DigitAtlasText>("bg/tiliNum");
    points_ = findWidget<eng::ui::DigitAtlasText>("bg/chengjiuNum");

    list_ = findWidget<eng::ui::ScrollView>("bg/ScrollView");
    template_ = findWidget("bg/libao");
    // Filled in table order, so pointGoods_[r] belongs to POINT_GOODS[r]; later code tests an
    // entry for null before reading its name.
    for (const PointGood& good : POINT_GOODS) pointGoods_.push_back(items().getInfoById(good.item));
    // The screen still opens without its list, so that it can be closed; rows_ then stays empty
    // and the row loops do nothing.
    if (!list_ || !template_) {
        eng::log("ShopLayer", "UI/ui_duihuan.json: no \"ScrollView\" or \"libao\" under \"bg\"");
        return true;
    }
    list_->setTouchEnabled(true);
    list_->setBounceEnabled(true);
    template_->setVisible(false);
    const eng::Size cell = template_->getContentSize();
    // Only the height matters here, since updateScrollView sets the width again for the tab's row
    // count.
    list_->setInnerContainerSize(eng::Size(4 * (cell.width + ROW_GAP), cell.height));
    // Read back from the list, so rows are centred in the height it really holds: with 300 for the
    // content and 260 for a row, y is 20.
    const float contentHeight = list_->getInnerContainerSize().height;
    for (int i = 0; i < ROWS; ++i) {
        Widget* row = template_->clone();
        row->setVisible(false);
        Widget* buy = findWidget("Button_82", row);
        setRowData(buy, i);
        if (buy) {
            buy->setTouchEnabled(true);
            buy->setTouchHandler([this](eng::Ref* sender, WidgetTouch type) { itemClickButtonBack(sender, type); });
        }
        row->setPosition(eng::Vec2(i * (cell.width + ROW_GAP), (contentHeight - row->getContentSize().height) / 2));
        list_->addChild(row);
        rows_.push_back(row);
    }
    updateScrollView();
    return true;
}

void ShopLayer::bindTab(const char* name, int tab) {
    Widget* widget = findWidget(std::string("bg/") + name);
    if (!widget) return;
    setRowData(widget, tab);
    widget->setTouchEnabled(true);
    widget->setTouchHandler([this](eng::Ref* sender, WidgetTouch type) { typeClickButtonBack(sender, type); });
}

// An unknown tab is turned away before anything changes, so tab_ always holds one of the three
// known values. updateScrollView relies on that when it treats whatever is neither diamonds nor
// coins as points.
void ShopLayer::showLayer(int tab) {
    if (tab != DIAMOND_TAB && tab != COIN_TAB && tab != POINT_TAB) return;
    for (const TabWidgets& t : TABS)
        if (Widget* highlight = findWidget(std::string("bg/") + t.highlight)) highlight->setVisible(t.tab == tab);
    tab_ = tab;
    updateScrollView();
}

// Any event other than BEGAN restores the size, so a cancelled press does not leave the tab
// enlarged.
void ShopLayer::typeClickButtonBack(eng::Ref* sender, WidgetTouch type) {
    auto* widget = static_cast<Widget*>(sender);
    if (type == WidgetTouch::BEGAN) {
        widget->setScale(PRESSED_SCALE);
        return;
    }
    widget->setScale(1.0f);
    if (type != WidgetTouch::ENDED) return;
    playSound(BUTTON_SOUND);
    showLayer(userDataOf(sender));
}

void ShopLayer::itemClickButtonBack(eng::Ref* sender, WidgetTouch type) {
    auto* widget = static_cast<Widget*>(sender);
    // Stored on every event, ahead of the payCallBack call that reads it.
    chosenRow_ = userDataOf(sender);
    if (type == WidgetTouch::BEGAN) {
        widget->setScale(PRESSED_SCALE);
        return;
    }
    widget->setScale(1.0f);
    if (type != WidgetTouch::ENDED) return;
    playSound(BUY_SOUND);
    payCallBack(1);
}

// Only result 1 buys. Each branch compares the balance with the price before its first change, so
// a refusal takes and gives nothing. A return skips the redraw, while a break goes on to
// updateScrollView.
void ShopLayer::payCallBack(int result) {
    if (result != 1) return;
    eng::SettingsStore::Transaction purchase;   // paid and given in one commit
    const int r = chosenRow_;
    char text[128];
    switch (tab_) {
        case DIAMOND_TAB: {
            if (r < 0 || r >= DIAMOND_ROWS) return;
            const DiamondGood& good = DIAMOND_GOODS[r];
            if (player().getGold() < good.price) {
                PromptBox::show(this, "钻石不足");
                break;
            }
            // Row 1 with 12 diamonds: 12 is not below 5, so 7 remain and 1100 coins are added. For
            // the hero card, amount is the item id 13 and the count given is the fixed 1.
            player().addGold(-good.price);
            switch (good.grant) {
                case Grant::COINS:
                    player().addMoney(good.amount);
                    break;
                case Grant::STAMINA:
                    player().addTili(good.amount);
                    break;
                case Grant::ITEM:
                    items().addItemCount(good.amount, 1);
                    break;
            }
            PromptBox::show(this, std::string("成功购买") + good.name);
            break;
        }
        // A single good is sold here, so chosenRow_ plays no part.
        case COIN_TAB:
            if (player().getMoney() < COIN_GOOD_PRICE) {
                PromptBox::show(this, "金币不足");
                break;
            }
            player().addMoney(-COIN_GOOD_PRICE);
            items().addItemCount(PALADIN_CARD, 1);
            PromptBox::show(this, std::string("成功购买") + COIN_GOOD_NAME);
            break;
        case POINT_TAB: {
            // The item's name is read further down, so a null entry has to be refused before
            // anything is given or paid.
            if (r < 0 || r >= ROWS || !pointGoods_[r]) return;
            const PointGood& good = POINT_GOODS[r];
            if (achievements().getAchievementNum() < good.price) {
                PromptBox::show(this, "成就值不足");
                break;
            }
            items().addItemCount(good.item, 1);
            achievements().addAchievementNum(-good.price);
            eng::log("ShopLayer", "%d achievement points left", achievements().getAchievementNum());
            // Of the three tabs only this one touches the tutorial step.
            advanceGuideStep(STEP_POINT_PURCHASE, STEP_AFTER_PURCHASE);
            std::snprintf(text, sizeof text, "成功购买%s", pointGoods_[r]->name.c_str());
            PromptBox::show(this, text);
            break;
        }
        default:
            return;
    }
    updateScrollView();
}

// Resets every row before filling any, because the tabs use 7, 1 or 8 of them: going from points
// to coins, rows 1 to 7 must vanish. Removing the icon by tag keeps icons from piling up over
// repeated refreshes.
void ShopLayer::updateScrollView() {
    for (Widget* row : rows_) {
        row->setVisible(false);
        row->removeChildByTag(CIcon::SCREEN_TAG, true);
        if (Widget* coin = findWidget("jinbi", row)) coin->setVisible(false);
    }
    const eng::Size cell = template_ ? template_->getContentSize() : eng::Size();
    // With cells 200 wide, the 7 diamond goods need 7 * 205 = 1435. The count follows the tab even
    // if no rows were built, so the loop below checks rows_ as well.
    rowCount_ = tab_ == DIAMOND_TAB ? DIAMOND_ROWS : tab_ == COIN_TAB ? 1 : ROWS;
    if (list_)
        list_->setInnerContainerSize(
            eng::Size(rowCount_ * (cell.width + ROW_GAP), list_->getInnerContainerSize().height));
    for (int i = 0; i < rowCount_ && i < int(rows_.size()); ++i) {
        Widget* row = rows_[i];
        row->setVisible(true);
        auto* picture = findWidget<eng::ui::ImageView>("Image_93", row);
        Widget* name = findWidget("Image_81/Label_92", row);
        Widget* line = findWidget("Label_94", row);
        setText(findWidget("Label", row), "");
        setRowData(findWidget("Button_82", row), i);
        char text[64];
        if (tab_ == DIAMOND_TAB || tab_ == COIN_TAB) {
            // Picture numbers start at 1, so row 0 of the diamond tab takes goldCoins_1.png.
            std::snprintf(text, sizeof text, tab_ == DIAMOND_TAB ? "goldCoins_%d.png" : "diamond_%d.png", i + 1);
            if (picture) {
                picture->setVisible(true);
                picture->loadTexture(text, eng::ui::ImageSource::SHEET_FRAME);
            }
            setText(name, tab_ == DIAMOND_TAB ? DIAMOND_GOODS[i].name : COIN_GOOD_NAME);
            setText(line, tab_ == DIAMOND_TAB ? DIAMOND_GOODS[i].line : COIN_GOOD_LINE);
        } else {
            _ItemInfo* item = pointGoods_[i];
            // Hidden, yet still needed: its position places the item icon.
            if (picture) picture->setVisible(false);
            if (CItemIcon* icon = CItemIcon::createWithItemInfo(item, 0)) {
                if (picture) icon->setPosition(picture->getPosition());
                row->addChild(icon, 1, CIcon::SCREEN_TAG);
            }
            setText(name, item ? item->name : "");
            std::snprintf(text, sizeof text, "消耗%d成就值", POINT_GOODS[i].price);
            setText(line, text);
        }
    }
    setNumber(diamonds_, player().getGold());
    setNumber(coins_, player().getMoney());
    setNumber(stamina_, player().getTili());
    setNumber(points_, achievements().getAchievementNum());
}

void ShopLayer::clickButtonBack(eng::Ref*, WidgetTouch) {
    // A false answer ends the handler before the revive price can be taken.
    if (!beginClosing()) return;
    playSound(CLOSE_SOUND);
    if (player().getGamingShopType()) {
        // Cleared before either way out, so the flag counts for one closing. With 2 diamonds the
        // player goes to the hub; with 3 the price is just met, 0 remain and the revive is
        // switched on.
        player().setGamingShopType(false);
        if (player().getGold() < REVIVE_PRICE) {
            Navigation::openHub();
            return;
        }
        player().addGold(-REVIVE_PRICE);
        player().setFuHuoOn(true);
        player().setWinGameType(false);
    }
    closeWithAnimation(CLOSE_DELAY);
}

void ShopLayer::_RemoveFromParent(float dt) {
    // Has to run while the layer still has its parent, because the guide step is shown there; the
    // base call therefore comes last.
    if (guideStep() == STEP_LOTTERY && getParent()) showGuideStep(STEP_LOTTERY, getParent());
    setPopupOpen(false);
    // After this getRow returns null for any index instead of a pointer to a removed row.
    rows_.clear();
    pointGoods_.clear();
    CScreenLayer::_RemoveFromParent(dt);
}
