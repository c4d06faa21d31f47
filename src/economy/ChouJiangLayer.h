#pragma once
// The lottery ("UI/ui_choujiang.json"): a wheel of eight prizes and a marker
// that runs four laps, slows down and stops on the prize won, then a prize box
// ("UI/ui_jiangpin.json") counting the four kinds of prize. One free draw a
// day (by the game clock), and paid draws of 1, 10 and 100 rolls for 1, 8 and
// 88 diamonds; prizes are credited when drawn.
#include <array>

#include "engine/core/Types.h"
#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class Text;
class DigitAtlasText;
}   // namespace eng::ui

class ChouJiangLayer : public CScreen<ChouJiangLayer> {
public:
    static constexpr int CLOSE_TAG = 0, FREE_TAG = 3, ONE_TAG = 4, TEN_TAG = 5, HUNDRED_TAG = 6;
    static constexpr int POSITIONS = 8, KINDS = 4;
    static constexpr int FAST_LAPS = 4;   // laps at the fast pace before the marker may stop

    // The entry that a roll of 0..100 wins: the first k in 0..6 with
    // bound(k-1) <= roll < bound(k) (bound(-1) = 0), else 7. Bounds that do not
    // rise still give every roll an entry, only not the one they meant.
    static int winningEntry(const _ChouJiangInfo& record, int roll);
    // The prize kind (1..4) the box counts for a wheel position.
    static int kindOf(int position);
    static eng::Vec2 positionOf(int position);

    bool init() override;
    void onCloseCallBack(eng::Ref* sender, WidgetTouch type);
    void onBoxCallBack(eng::Ref* sender, WidgetTouch type);
    void updateArmature(float dt);
    void updateOver(float dt);
    void _RemoveFromBox(float dt);
    void _RemoveFromParent(float dt) override;

    int getFreeDrawsLeft() const { return freeDrawsLeft_; }
    int getStep() const { return step_; }
    int getLaps() const { return laps_; }
    int getTarget() const { return target_; }
    int getPrizeCount(int kind) const { return kind >= 1 && kind <= KINDS ? prizes_[kind - 1] : 0; }
    eng::Armature* getMarker() const { return marker_; }
    eng::ui::Widget* getPrizeBox() const { return box_; }

private:
    void freeDraw();
    void paidDraw(int price, int record, int rolls);
    // Rolls once on the record: credits the prize and aims the marker at it.
    void roll(const _ChouJiangInfo& record);
    void startMarker();
    void setDrawButtonsEnabled(bool enabled);
    void showDiamonds();

    eng::ui::DigitAtlasText* coinLabel_ = nullptr;
    eng::ui::DigitAtlasText* diamondLabel_ = nullptr;
    eng::ui::Text* freeLabel_ = nullptr;
    std::array<eng::ui::Widget*, 4> drawButtons_{};
    eng::Armature* marker_ = nullptr;
    eng::ui::Widget* box_ = nullptr;
    int step_ = 0;
    int laps_ = 0;
    int target_ = -1;
    std::array<int, KINDS> prizes_{};
    int today_ = 0;
    int thisYear_ = 0;
    int freeDrawsLeft_ = 0;
};
