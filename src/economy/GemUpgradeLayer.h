#pragma once
// Gem synthesis ("UI/ui_hecheng.json"): the gems the player owns in a list;
// two gems of grade L and 100 x 2^L coins make one gem of the next grade (the
// item 7 places further on). The press takes the coins and the two gems and
// gives the new one in one commit; the 2.0 s after it are the screen's
// animation only. Refusals are prompts.
#include <vector>

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng::ui {
class ScrollView;
class Text;
}   // namespace eng::ui

class GemUpgradeLayer : public CScreen<GemUpgradeLayer> {
public:
    static constexpr int CLOSE_TAG = 0, SYNTHESIS_TAG = 1;
    static constexpr int TOP_GRADE = 6;         // gems of this grade or above go no further
    static constexpr int NEXT_GRADE_STEP = 7;   // item id of the next grade = id + 7

    // 100 x 2^grade coins, truncated.
    static int costOf(int grade);

    bool init() override;
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);
    void itemClickButtonBack(eng::Ref* sender, WidgetTouch type);
    void updateScrollView();
    void updateHeCheng(float dt);
    void removeBaoShi(float dt);
    void _RemoveFromParent(float dt) override;

    const std::vector<_ItemInfo*>& getOwnedGems() const { return ownedGems_; }
    int getChosenRow() const { return chosenRow_; }
    // The row widget showing owned gem i (null past the list).
    eng::ui::Widget* getRow(int i) const { return i >= 0 && i < int(rows_.size()) ? rows_[i].row : nullptr; }

private:
    struct Row {
        eng::ui::Widget* row = nullptr;
        eng::ui::Widget* name = nullptr;   // holds the two icons
        eng::Vec2 wordsPosition;
        eng::ui::Text* describe = nullptr;
        eng::ui::Widget* count = nullptr;
        eng::ui::Widget* button = nullptr;
    };
    // Gems of synthesis: categories 3 and 4.
    static bool isGem(const _ItemInfo* item);
    _ItemInfo* nextGrade(const _ItemInfo* gem) const;
    void resetSlotLabels();

    eng::ui::ScrollView* list_ = nullptr;
    eng::ui::Widget* template_ = nullptr;
    eng::ui::Widget* left_ = nullptr;
    eng::ui::Widget* right_ = nullptr;
    eng::ui::Widget* result_ = nullptr;
    eng::ui::Text* resultName_ = nullptr;
    eng::ui::Text* resultText_ = nullptr;
    int itemCount_ = 0;
    std::vector<_ItemInfo*> allGems_;
    std::vector<_ItemInfo*> ownedGems_;
    std::vector<Row> rows_;
    int shownRows_ = 0;
    int chosenRow_ = -1;
    // From the press until its animation ends: the gem synthesised. Presses and
    // choices wait meanwhile.
    _ItemInfo* paidGem_ = nullptr;
};
