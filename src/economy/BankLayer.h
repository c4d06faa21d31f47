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

#include "app/CScreenLayer.h"
#include "data/TableRecords.h"

namespace eng::ui {
class Button;
class ImageView;
class ScrollView;
class Text;
class TextAtlas;
}  // namespace eng::ui

class BankLayer : public CScreen<BankLayer> {
public:
    static constexpr int kIconTag = 150;
    static constexpr int kSockets = kGemSlots;

    bool init() override;
    void clickButtonBack(eng::Ref* sender, TouchEventType type);      // close
    void itemClickButtonBack(eng::Ref* sender, TouchEventType type);  // a row's button
    void itemGemButtonBack(eng::Ref* sender, TouchEventType type);    // a socket
    void updateScrollView();
    void _RemoveFromParent(float dt) override;

    // What tests look at.
    const std::vector<_ItemInfo*>& getShownItems() const { return m_shown; }
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    eng::ui::Widget* getRow(int i) const;
    eng::ui::Button* getRowButton(int i) const;
    eng::ui::Button* getSocketButton(int s) const { return m_socketButtons[s]; }
    eng::ui::Widget* getSocketMark(int s) const { return m_socketMarks[s]; }
    eng::ui::TextAtlas* getHpLabel() const { return m_hpNum; }
    eng::ui::TextAtlas* getAttackLabel() const { return m_attackNum; }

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
        eng::ui::TextAtlas* count = nullptr;
        eng::ui::Button* button = nullptr;
    };

    void buildRows();
    void bindHeroPanel();
    void showHero();
    void fillRow(Row& row, int index, _ItemInfo& item);
    void showHeroPanel();
    void showSockets();
    void countHeroesIntoAchievements() const;
    void placeRow(eng::ui::Widget* cell, int index) const;

    void summon(const _ItemInfo& card);
    void socket(const _ItemInfo& gem);
    void openChest(const _ItemInfo& chest);

    eng::ui::ScrollView* m_list = nullptr;
    eng::ui::Widget* m_template = nullptr;
    int m_itemCount = 0;
    std::vector<_ItemInfo*> m_listable;   // fixes the number of rows
    std::vector<_ItemInfo*> m_shown;      // listable and owned, in id order
    std::vector<Row> m_rows;
    int m_rowsShown = 0;

    eng::ui::Widget* m_heroPanel = nullptr;
    eng::ui::Widget* m_heroName = nullptr;
    eng::ui::TextAtlas* m_hpNum = nullptr;
    eng::ui::TextAtlas* m_attackNum = nullptr;
    std::array<eng::ui::Widget*, kSockets> m_socketMarks{};
    std::array<eng::ui::Button*, kSockets> m_socketButtons{};

    bool m_closing = false;
};
