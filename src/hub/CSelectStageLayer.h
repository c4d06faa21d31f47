#pragma once
// The chapter map ("UI/ui_guanka.json"): one swipeable page per chapter with
// its stages at their table positions, passed, current (with a bouncing arrow)
// or locked (grey). Tapping the current stage, or a boss stage already passed,
// records it as the chosen stage and opens battle preparation over the map.
#include <array>
#include <vector>

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng {
class Touch;
}
namespace eng::ui {
class DigitAtlasText;
class ImageView;
class PageView;
}   // namespace eng::ui
class CStageIcon;
class PageDots;

class CSelectStageLayer : public CScreen<CSelectStageLayer> {
public:
    static constexpr int ROOT_Z_ORDER = 1, ROOT_TAG = 2;
    static constexpr int ARROW_Z_ORDER = 10, ARROW_TAG = 1000;
    static constexpr int NUMBER_Z_ORDER = 5, NUMBER_TAG = 2000;   // stage n's number: tag NUMBER_TAG + n
    static constexpr int READY_Z_ORDER = 5, READY_TAG = 5;        // battle preparation over the map
    static constexpr int DOTS_Z_ORDER = 3;
    static constexpr float DOTS_Y = 84;   // between the chapter's title and its lowest stages
    static constexpr int TITLES = 5;
    static constexpr float SWIPE_DISTANCE = 100;   // a longer swipe turns the page
    static constexpr float PRESSED_SCALE = 0.97f;

    bool init() override;
    // Puts the stage icons of one chapter page on it.
    void updateState(int page);
    void _addArrow(eng::ui::Widget* page, CStageIcon* icon);
    void _OpenStageInfoPopLayer(_StageInfo* stage);
    void closeButtonBack(eng::Ref* sender, WidgetTouch type);
    void _RemoveFromParent(float dt) override;

    int getCurrentPage() const { return page_; }
    int getFrontier() const { return frontier_; }
    eng::ui::PageView* getPageView() const { return pages_; }
    // The icon of stage n of a page; null when the page has none.
    CStageIcon* getStageIcon(int page, int n) const;
    // The number shown on that icon; null when there is none.
    eng::ui::DigitAtlasText* getStageNumber(int page, int n) const;
    eng::ui::ImageView* getTitle(int page) const { return page >= 0 && page < TITLES ? titles_[page] : nullptr; }
    PageDots* getPageDots() const { return dots_; }

private:
    // Index of the first stage of a chapter page.
    int firstStageOf(int page) const;
    // The page whose chapter holds the stage (the last page past the end).
    int pageOfStage(int stage) const;
    void showTitle(int page);
    void turnTo(int page);
    void onSwipeEnded(eng::Touch* touch);

    bool onIconTouchBegan(CStageIcon* icon, eng::Touch* touch);
    void onIconTouchMoved(CStageIcon* icon, eng::Touch* touch);
    void onIconTouchEnded(CStageIcon* icon, eng::Touch* touch);
    void onIconTouchCancelled(CStageIcon* icon);
    void tapStage(CStageIcon* icon);

    std::vector<_ChapterInfo*> chapters_;
    int frontier_ = 0;
    int page_ = 0;
    eng::ui::PageView* pages_ = nullptr;
    eng::ui::ImageView* swipeArea_ = nullptr;
    PageDots* dots_ = nullptr;   // a child; null with one page or none
    std::array<eng::ui::ImageView*, TITLES> titles_{};
    bool iconTouchActive_ = false;   // one stage icon pressed at a time
};
