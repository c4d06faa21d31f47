#pragma once
// The exchange shop ("UI/ui_duihuan.json"): goods on three tabs, bought with
// one tap in diamonds (tab 0), coins (tab 1) or achievement points (tab 3).
// Opened by the hub, and by a lost run's result screen when the diamonds do
// not pay for a revive: in that form (the account's gaming-shop flag set)
// closing the shop either returns to the hub or completes the revive.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng::ui {
class ScrollView;
class DigitAtlasText;
}   // namespace eng::ui

class ShopLayer : public CScreen<ShopLayer>, public CSingleton<ShopLayer> {
public:
    static constexpr int DIAMOND_TAB = 0, COIN_TAB = 1, POINT_TAB = 3;
    static constexpr int REVIVE_Z_ORDER = 100;   // over the result screen that opens the in-run form
    static constexpr int REVIVE_PRICE = 3;       // diamonds

    bool init() override;
    // Shows a tab (0, 1 or 3; other values change nothing).
    void showLayer(int tab);
    void typeClickButtonBack(eng::Ref* sender, WidgetTouch type);
    void itemClickButtonBack(eng::Ref* sender, WidgetTouch type);
    void payCallBack(int result);
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);
    void updateScrollView();
    void _RemoveFromParent(float dt) override;

    int getCurrentTab() const { return tab_; }
    int getRowCount() const { return rowCount_; }
    eng::ui::Widget* getRow(int i) const { return i >= 0 && i < int(rows_.size()) ? rows_[i] : nullptr; }

private:
    void bindTab(const char* name, int tab);

    eng::ui::ScrollView* list_ = nullptr;
    eng::ui::Widget* template_ = nullptr;
    std::vector<eng::ui::Widget*> rows_;
    std::vector<_ItemInfo*> pointGoods_;
    eng::ui::DigitAtlasText* diamonds_ = nullptr;
    eng::ui::DigitAtlasText* coins_ = nullptr;
    eng::ui::DigitAtlasText* stamina_ = nullptr;
    eng::ui::DigitAtlasText* points_ = nullptr;
    int tab_ = DIAMOND_TAB;
    int chosenRow_ = 0;
    int rowCount_ = 0;
};
