#pragma once
// The result screen over a finished run: a win with the run's numbers and its
// drops, a loss that offers a revive for 3 diamonds, or the end of an endless
// run. Leaving for the city adds the coins the run earned.
#include <vector>

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng::ui {
class ScrollView;
class ImageView;
class DigitAtlasText;
}   // namespace eng::ui

class GameOverLayer : public CScreen<GameOverLayer> {
public:
    // The three forms of showLayer.
    static constexpr int WIN = 0, LOSS = 1, ENDLESS_END = 2;
    // Button tags.
    static constexpr int CONTINUE = 0, BACK = 1, REVIVE = 2, ENDLESS_CONTINUE = 3;
    static constexpr int REVIVE_COST = 3;   // diamonds

    void showLayer(int type);
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);
    // Leaves for the city hub with the run's coins.
    void _RemoveFromParent(float dt) override;
    // Gives the run back to the hero: only this screen goes.
    void _RemoveFromParentByBattle(float dt);

private:
    void showNumbers();
    void showDrops();
    void openReviveShop();
    // What a button does once the screen is closing: settles the result and goes.
    void leave(int tag);

    eng::ui::ScrollView* dropList_ = nullptr;
    eng::ui::ImageView* cellTemplate_ = nullptr;
    eng::ui::DigitAtlasText* countLabel_ = nullptr;
    std::vector<eng::ui::Widget*> cells_;
    std::vector<_DropItem*> drops_;
};
