#pragma once
// The achievements ("UI/ui_chengjiu.json"): every achievement with its
// description, progress and the points it pays, ordered claimable, in
// progress, claimed. Claiming adds the points to the balance the exchange
// shop spends; the button of one not yet reached leads to where progress is
// made (the hero altar for collecting heroes, the stage map for the rest).
#include <vector>

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng::ui {
class Button;
class ScrollView;
class Text;
class DigitAtlasText;
}   // namespace eng::ui

class AchievementLayer : public CScreen<AchievementLayer> {
public:
    // Where an opened altar or stage map goes on this screen's parent.
    static constexpr int OPENED_Z_ORDER = 5, OPENED_TAG = 5;

    bool init() override;
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);       // close
    void itemClickButtonBack(eng::Ref* sender, WidgetTouch type);   // a row's button
    void updateScrollView();
    void _RemoveFromParent(float dt) override;

    // What tests look at: achievement indices in display order, and the rows.
    const std::vector<int>& getDisplayList() const { return display_; }
    int getRowCount() const { return static_cast<int>(rows_.size()); }
    eng::ui::Widget* getRow(int i) const;
    eng::ui::Button* getRowButton(int i) const;
    eng::ui::DigitAtlasText* getTotalLabel() const { return total_; }

private:
    struct Row {
        eng::ui::Widget* cell = nullptr;
        eng::ui::Widget* icon = nullptr;          // "propIcon": in progress
        eng::ui::Widget* reachedIcon = nullptr;   // "propIcon_1": reached
        eng::ui::Text* name = nullptr;
        eng::ui::Text* description = nullptr;
        eng::ui::Text* progress = nullptr;
        eng::ui::Text* reward = nullptr;
        eng::ui::Button* button = nullptr;
        eng::ui::Widget* goWords = nullptr;
        eng::ui::Widget* claimWords = nullptr;
        eng::ui::Widget* claimedMark = nullptr;
    };

    void buildRows();
    void fillRow(Row& row, int position, int achievement);
    void markIfReached(int achievement) const;
    void showTotal();
    void claim(int achievement);
    void goMakeProgress(int achievement);

    eng::ui::ScrollView* list_ = nullptr;
    eng::ui::Widget* template_ = nullptr;
    eng::ui::DigitAtlasText* total_ = nullptr;
    int count_ = 0;
    std::vector<int> display_;
    std::vector<int> claimable_, inProgress_, claimed_;
    std::vector<Row> rows_;
};
