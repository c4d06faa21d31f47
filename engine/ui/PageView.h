#pragma once
// Pages side by side, one shown at a time. A horizontal swipe of more than a
// sixth of the width (or a flick) turns to the neighbouring page; scrollToPage
// turns there in code. The page-turn listener runs whenever the current page
// index changes, already holding the new index.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/DraggingLayout.h"

namespace eng::ui {

class PageView : public DraggingLayout {
public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float TURN_TIME = 0.3f;

    static PageView* create();
    bool init() override;

    void addPage(Panel* page);   // sized to the view
    void insertPage(Panel* page, int index);
    void removePage(Panel* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Panel*>& getPages() const { return pages_; }
    Panel* getPage(int index) const;   // null outside the pages

    void scrollToPage(int index);      // animated; out-of-range indices are clamped
    void setCurPageIndex(int index);   // at once
    int getCurPageIndex() const { return curPage_; }
    void addEventListener(PageCallback callback) { pageCallback_ = std::move(callback); }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const char* getTypeName() const override { return "PageView"; }

protected:
    float distanceAlongAxis(const Vec2& moved) const override { return std::abs(moved.x); }
    void beginDrag() override;
    void dragBy(const Vec2& delta) override;
    void endDrag(const Vec2& moved, const Vec2& lastDelta) override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;
    void copyClonedWidgetChildren(const Widget* source) override;

private:
    void layoutPages();
    void setOffset(float offset);
    void changePage(int index);
    void step(float dt);

    std::vector<Panel*> pages_;   // also children
    int curPage_ = 0;
    float offset_ = 0;   // x of page 0
    float scrollFrom_ = 0, scrollTo_ = 0, scrollElapsed_ = 0;
    bool scrolling_ = false, dragging_ = false;
    PageCallback pageCallback_;
};

}   // namespace eng::ui
