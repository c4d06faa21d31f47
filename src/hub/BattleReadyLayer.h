#pragma once
// Battle preparation ("UI/ui_chuzheng.json"), the pop-up before every run: the
// hero in use with its hit points, stamina and coins, the stage's name, five
// rows (the 500-coin blessing that gives one random item skill, then one row
// per item-skill slot: sprint, shield, last stand, rebirth) where items are
// bought, chosen and taken back, and the assist hero's panel. Departing uses up
// the chosen items, marks their skills for the run, takes 10 stamina, plays the
// departure animation and starts the run.
#include <array>
#include <vector>

#include "app/CScreenLayer.h"
#include "data/TableRecords.h"

namespace eng {
class SkeletonAnimation;
class TrackEntry;
}  // namespace eng
namespace eng::ui {
class ImageView;
class ScrollView;
class Text;
class TextAtlas;
}  // namespace eng::ui

class BattleReadyLayer : public CScreen<BattleReadyLayer> {
public:
    static constexpr int kRows = 5, kSlots = 4;
    static constexpr int kRootZOrder = 2, kRootTag = 2;
    static constexpr int kChosenIconTag = 150, kAssistIconTag = 200, kDepartureTag = 600;
    static constexpr int kStaminaCost = 10, kBlessingPrice = 500;
    // Row states.
    static constexpr int kMustBuy = 0, kOwned = 1, kChosen = 2;
    // Buttons of clickButtonBack, by tag.
    static constexpr int kCloseButton = 0, kDepartureButton = 1;

    // Clears every item-skill mark: a new preparation starts from none.
    BattleReadyLayer();
    bool init() override;
    // true: the stage chosen on the map; false: the endless stage.
    void showLayer(bool stageMode);

    // Handlers.
    void clickButtonBack(eng::Ref* sender, TouchEventType type);
    void itemClickButtonBack(eng::Ref* sender, TouchEventType type);
    void helpHeroButtonBack(eng::Ref* sender, TouchEventType type);
    // Refreshes.
    void helpHeroUpdate();
    void updateScrollView();
    // Timers and the departure animation's listener.
    void _RemoveFromParent(float dt) override;
    void gotoBattle(float dt);
    using CScreenLayer::playAnimation;
    void playAnimation(float dt);
    void gotoBattle1(float dt);
    void playAction_StateEvent(eng::TrackEntry* entry);

    // What tests look at.
    _ItemInfo* getRowItem(int row) const { return m_rowItems[row]; }
    int getRowState(int row) const { return m_rowStates[row]; }
    int getFreeSlots() const { return m_freeSlots; }
    bool isBlessingUsed() const { return m_blessingUsed; }
    const std::array<int, kSlots>& getSlotTaken() const { return m_slotTaken; }
    const std::array<int, kSlots>& getHandPicked() const { return m_handPicked; }
    const std::array<int, kSlots>& getSlotSkill() const { return m_slotSkill; }
    const std::vector<_HeroInfo*>& getAssistCandidates() const { return m_candidates; }
    eng::ui::Widget* getRow(int row) const { return m_rows[row]; }
    eng::ui::Widget* getRowButton(int row) const;
    eng::ui::Widget* getAssistPlace(int place) const { return m_assistPlaces[place]; }
    eng::ui::Widget* getAssistChoicePanel() const { return m_assistChoice; }
    eng::ui::Widget* getDepartureButton() const;
    eng::ui::Text* getStageTitle() const { return m_stageTitle; }
    eng::ui::TextAtlas* getHitPointDigits() const;
    // Sets the slot marks directly, for states the screen's own flow cannot reach.
    void setSlotMarksForTesting(const std::array<int, kSlots>& taken, int freeSlots);

    // The slot of a skill item (items 15-30, four tiers per slot).
    static int slotOfItem(int itemId);
    // The skill the blessing gives for a roll of 0-99 in a slot: tier 1 for
    // 1-80, tier 2 for 81-94, tier 3 for 0 and 95-99.
    static int blessingSkill(int slot, int roll);
    // The blessing's slot for u in [0, 1): drawn evenly among the slots still
    // eligible (not taken, and neither 2 nor 3 while one of them is); -1 when
    // none is. With every slot free it is the slot floor(u * 4).
    static int blessingSlot(double u, const std::array<int, kSlots>& taken);

private:
    void setUpRow(int row);
    void setUpStagePanel();
    void setUpHero();
    int hitPointFigure() const;
    void findAssistCandidates();
    // The owned-not-chosen look of an item row.
    void showOwnedLook(int row, int count);
    void chooseItem(int row);
    void buyItem(int row);
    void useBlessing();
    // Item icons of the chosen skills (tag 150, on the root).
    void showChosenIcons(bool fromSlotSkills);
    void showCoins();

    std::vector<_ItemInfo*> m_rowItems;     // [0] null: the blessing row
    std::vector<_ItemInfo*> m_battleItems;  // category 1 in table order: position = skill
    eng::ui::ScrollView* m_scroll = nullptr;
    std::array<eng::ui::Widget*, kRows> m_rows{};
    std::array<eng::ui::Widget*, kRows> m_buyLabels{}, m_useLabels{}, m_cancelLabels{};
    std::array<eng::ui::Widget*, kRows> m_counters{}, m_priceCounters{};
    std::array<eng::ui::Text*, kRows> m_countTexts{};
    std::array<eng::ui::Text*, kRows> m_rowNames{};
    std::array<int, kRows> m_rowStates{};
    int m_touchedRow = -1;
    std::array<int, kSlots> m_handPicked{};
    std::array<int, kSlots> m_slotTaken{};
    std::array<int, kSlots> m_slotSkill{};
    eng::ui::Widget* m_stagePanel = nullptr;
    int m_freeSlots = 3;
    bool m_blessingUsed = false;
    bool m_justBought = false;   // the refresh turns a bought row back without freeing a slot
    bool m_leaving = false;   // closing or departing: the buttons no longer act
    eng::ui::TextAtlas* m_coinDigits = nullptr;
    eng::ui::Text* m_stageTitle = nullptr;
    eng::SkeletonAnimation* m_departure = nullptr;
    std::array<eng::ui::Widget*, kSlots> m_assistPlaces{};
    eng::ui::Widget* m_assistHolder = nullptr;
    eng::ui::Widget* m_assistChoice = nullptr;
    bool m_assistOpen = false;
    std::vector<_HeroInfo*> m_candidates;
};
