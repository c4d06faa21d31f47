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

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng {
class AnimatedSkeleton;
class TrackAnimation;
}   // namespace eng
namespace eng::ui {
class ImageView;
class ScrollView;
class Text;
class DigitAtlasText;
}   // namespace eng::ui

class BattleReadyLayer : public CScreen<BattleReadyLayer> {
public:
    static constexpr int ROWS = 5, SLOTS = 4;
    static constexpr int ROOT_Z_ORDER = 2, ROOT_TAG = 2;
    static constexpr int CHOSEN_ICON_TAG = 150, ASSIST_ICON_TAG = 200, DEPARTURE_TAG = 600;
    static constexpr int STAMINA_COST = 10, BLESSING_PRICE = 500;
    // Row states.
    static constexpr int MUST_BUY = 0, OWNED = 1, CHOSEN = 2;
    // Buttons of clickButtonBack, by tag.
    static constexpr int CLOSE_BUTTON = 0, DEPARTURE_BUTTON = 1;

    // Clears every item-skill mark: a new preparation starts from none.
    BattleReadyLayer();
    bool init() override;
    // true: the stage chosen on the map; false: the endless stage.
    void showLayer(bool stageMode);

    // Handlers.
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);
    void itemClickButtonBack(eng::Ref* sender, WidgetTouch type);
    void helpHeroButtonBack(eng::Ref* sender, WidgetTouch type);
    // Refreshes.
    void helpHeroUpdate();
    void updateScrollView();
    // Timers and the departure animation's listener.
    void _RemoveFromParent(float dt) override;
    void gotoBattle(float dt);
    void playAnimation(float dt);
    void gotoBattle1(float dt);
    void playAction_StateEvent(eng::TrackAnimation* entry);

    // What tests look at.
    _ItemInfo* getRowItem(int row) const { return rowItems_[row]; }
    int getRowState(int row) const { return rowStates_[row]; }
    int getFreeSlots() const { return freeSlots_; }
    bool isBlessingUsed() const { return blessingUsed_; }
    const std::array<int, SLOTS>& getSlotTaken() const { return slotTaken_; }
    const std::array<int, SLOTS>& getHandPicked() const { return handPicked_; }
    const std::array<int, SLOTS>& getSlotSkill() const { return slotSkill_; }
    const std::vector<_HeroInfo*>& getAssistCandidates() const { return candidates_; }
    eng::ui::Widget* getRow(int row) const { return rows_[row]; }
    eng::ui::Widget* getRowButton(int row) const;
    eng::ui::Widget* getAssistPlace(int place) const { return assistPlaces_[place]; }
    eng::ui::Widget* getAssistChoicePanel() const { return assistChoice_; }
    eng::ui::Widget* getDepartureButton() const;
    eng::ui::Text* getStageTitle() const { return stageTitle_; }
    eng::ui::DigitAtlasText* getHitPointDigits() const;
    // Sets the slot marks directly, for states the screen's own flow cannot reach.
    void setSlotMarksForTesting(const std::array<int, SLOTS>& taken, int freeSlots);

    // The slot of a skill item (items 15-30, four tiers per slot).
    static int slotOfItem(int itemId);
    // The skill the blessing gives for a roll of 0-99 in a slot: tier 1 for
    // 1-80, tier 2 for 81-94, tier 3 for 0 and 95-99.
    static int blessingSkill(int slot, int roll);
    // The blessing's slot for u in [0, 1): drawn evenly among the slots still
    // eligible (not taken, and neither 2 nor 3 while one of them is); -1 when
    // none is. With every slot free it is the slot floor(u * 4).
    static int blessingSlot(double u, const std::array<int, SLOTS>& taken);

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
    void restoreTutorialBlessing();
    // Item icons of the chosen skills (tag 150, on the root).
    void showChosenIcons(bool fromSlotSkills);
    void showCoins();

    std::vector<_ItemInfo*> rowItems_;      // [0] null: the blessing row
    std::vector<_ItemInfo*> battleItems_;   // category 1 in table order: position = skill
    eng::ui::ScrollView* scroll_ = nullptr;
    std::array<eng::ui::Widget*, ROWS> rows_{};
    std::array<eng::ui::Widget*, ROWS> buyLabels_{}, useLabels_{}, cancelLabels_{};
    std::array<eng::ui::Widget*, ROWS> counters_{}, priceCounters_{};
    std::array<eng::ui::Text*, ROWS> countTexts_{};
    std::array<eng::ui::Text*, ROWS> rowNames_{};
    std::array<int, ROWS> rowStates_{};
    int touchedRow_ = -1;
    std::array<int, SLOTS> handPicked_{};
    std::array<int, SLOTS> slotTaken_{};
    std::array<int, SLOTS> slotSkill_{};
    eng::ui::Widget* stagePanel_ = nullptr;
    int freeSlots_ = 3;
    bool blessingUsed_ = false;
    bool justBought_ = false;   // the refresh turns a bought row back without freeing a slot
    bool leaving_ = false;      // closing or departing: the buttons no longer act
    eng::ui::DigitAtlasText* coinDigits_ = nullptr;
    eng::ui::Text* stageTitle_ = nullptr;
    eng::AnimatedSkeleton* departure_ = nullptr;
    std::array<eng::ui::Widget*, SLOTS> assistPlaces_{};
    eng::ui::Widget* assistHolder_ = nullptr;
    eng::ui::Widget* assistChoice_ = nullptr;
    bool assistOpen_ = false;
    std::vector<_HeroInfo*> candidates_;
};
