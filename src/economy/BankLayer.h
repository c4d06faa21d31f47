#pragma once
// The bank ("UI/ui_yinhang.json"): the player's chests, hero cards, gems and
// keepsakes in one list, and where they are used. A chest pays its drop list
// roll by roll, a hero card summons its hero, a gem goes into a socket of the
// hero in use when the hero's level allows it. Beside the list stand the hero
// in use, its HP and attack with the gems' bonuses, and its six sockets; a
// filled socket gives its gem back when tapped. The hub opens it, and so does
// the hero altar's empty socket (create, then add with z-order 5, tag 5).
#include <array>
#include <vector>

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng::ui {
class Button;
class ImageView;
class ScrollView;
class Text;
class DigitAtlasText;
}   // namespace eng::ui

class BankLayer : public CScreen<BankLayer> {
public:
    static constexpr int ICON_TAG = 150;
    static constexpr int SOCKETS = GEM_SLOTS;

    bool init() override;
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);       // close
    void itemClickButtonBack(eng::Ref* sender, WidgetTouch type);   // a row's button
    void itemGemButtonBack(eng::Ref* sender, WidgetTouch type);     // a socket
    void updateScrollView();
    void _RemoveFromParent(float dt) override;

    // What tests look at.
    const std::vector<_ItemInfo*>& getShownItems() const { return shown_; }
    int getRowCount() const { return static_cast<int>(rows_.size()); }
    eng::ui::Widget* getRow(int i) const;
    eng::ui::Button* getRowButton(int i) const;
    eng::ui::Button* getSocketButton(int s) const { return socketButtons_[s]; }
    eng::ui::Widget* getSocketMark(int s) const { return socketMarks_[s]; }
    eng::ui::DigitAtlasText* getHpLabel() const { return hpNum_; }
    eng::ui::DigitAtlasText* getAttackLabel() const { return attackNum_; }

    // Items of these categories are never listed (battle items, raw gems, none).
    static bool isListed(const _ItemInfo& item);
    // The hero level a gem of this grade needs; -1 when it can never be socketed.
    static int heroLevelForGem(int grade);

private:
    struct Row {
        eng::ui::Widget* cell = nullptr;
        eng::ui::ImageView* nameImage = nullptr;   // holds the two icons
        eng::ui::Widget* words = nullptr;          // where the name plate goes
        eng::ui::Text* describe = nullptr;
        eng::ui::DigitAtlasText* count = nullptr;
        eng::ui::Button* button = nullptr;
    };

    void buildRows();
    void bindHeroPanel();
    void showHero();
    void fillRow(Row& row, int index, _ItemInfo& item);
    void showHeroPanel();
    void showSockets();

    void summon(const _ItemInfo& card);
    void socket(const _ItemInfo& gem);
    void openChest(const _ItemInfo& chest);

    eng::ui::ScrollView* list_ = nullptr;
    eng::ui::Widget* template_ = nullptr;
    int itemCount_ = 0;
    std::vector<_ItemInfo*> listable_;   // fixes the number of rows
    std::vector<_ItemInfo*> shown_;      // listable and owned, in id order
    std::vector<Row> rows_;
    int rowsShown_ = 0;

    eng::ui::Widget* heroPanel_ = nullptr;
    eng::ui::Widget* heroName_ = nullptr;
    eng::ui::DigitAtlasText* hpNum_ = nullptr;
    eng::ui::DigitAtlasText* attackNum_ = nullptr;
    std::array<eng::ui::Widget*, SOCKETS> socketMarks_{};
    std::array<eng::ui::Button*, SOCKETS> socketButtons_{};
};
