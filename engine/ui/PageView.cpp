/*
 * Keeps pages in a row and moves the whole row by one number, the x of page 0, from which
 * layoutPages places each page. Dragging shifts that offset directly; on release endDrag picks a
 * target page and scrollToPage animates the offset there through the scheduled step. Pages are
 * held both in the page list and as children, so adding and removing must keep the two in
 * agreement.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace eng::ui {

namespace {
// Compared with the x change of the last move alone, so a final move of -16 turns the page even
// when the whole swipe was short.
constexpr float FLICK_SPEED = 15;   // points per touch move
}   // namespace

PageView* PageView::create() {
    return createInitialized<PageView>();
}

bool PageView::init() {
    if (!Panel::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// --- pages ---------------------------------------------------------------------

void PageView::addPage(Panel* page) {
    insertPage(page, int(pages_.size()));
}

void PageView::insertPage(Panel* page, int index) {
    // A null page or one already in the list is ignored, so no page takes two places in the row.
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::clamp(index, 0, int(pages_.size()));
    pages_.insert(pages_.begin() + index, page);
    Panel::addChild(page);
    layoutPages();
}

void PageView::removePage(Panel* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    // Taken off the list before the child is removed, since that removal may free the page.
    pages_.erase(it);
    Panel::removeChild(page, true);
    // Removing one of three pages while index 2 is current leaves index 1; an emptied view goes
    // back to 0.
    if (curPage_ >= int(pages_.size())) curPage_ = std::max(0, int(pages_.size()) - 1);
    setOffset(-float(curPage_) * getContentSize().width);
}

void PageView::removePageAtIndex(int index) {
    if (Panel* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
    while (!pages_.empty()) removePage(pages_.back());
}

void PageView::removeChild(Node* child, bool cleanup) {
    // A page removed as an ordinary child must leave the list too, or layoutPages would reach it
    // through a stale pointer. Other children are not found here and are simply removed.
    auto it = std::find(pages_.begin(), pages_.end(), child);
    if (it != pages_.end()) pages_.erase(it);
    Panel::removeChild(child, cleanup);
}

void PageView::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    pages_.clear();
    curPage_ = 0;
    offset_ = 0;
    Panel::removeAllChildrenWithCleanup(cleanup);
}

Panel* PageView::getPage(int index) const {
    return index >= 0 && index < int(pages_.size()) ? pages_[std::size_t(index)] : nullptr;
}

void PageView::layoutPages() {
    const Size& size = getContentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Panel* page = pages_[i];
        // This runs on every drag move and animation step, so pages that already fit are not
        // resized again.
        if (!(page->getContentSize() == size)) page->setContentSize(size);
        page->setAnchorPoint(Vec2(0, 0));
        // With a width of 320 and an offset of -320, page 0 lies at -320 and page 1 at 0, in view.
        page->setPosition(offset_ + float(i) * size.width, 0);
    }
}

void PageView::setOffset(float offset) {
    offset_ = offset;
    layoutPages();
}

void PageView::onSizeChanged() {
    Panel::onSizeChanged();
    // The offset is a multiple of the width, so a new width needs a new offset to keep the current
    // page in view.
    offset_ = -float(curPage_) * getContentSize().width;
    layoutPages();
}

// --- turning -------------------------------------------------------------------

void PageView::changePage(int index) {
    if (index == curPage_) return;
    curPage_ = index;
    if (pageCallback_) {
        // Called through a copy, so a listener that replaces the stored callback does not destroy
        // the function it is running in.
        PageCallback callback = pageCallback_;
        callback(this, EventType::TURNING);
    }
}

void PageView::scrollToPage(int index) {
    if (pages_.empty()) return;
    index = std::clamp(index, 0, int(pages_.size()) - 1);
    scrollFrom_ = offset_;
    scrollTo_ = -float(index) * getContentSize().width;
    scrollElapsed_ = 0;
    scrolling_ = true;
    if (!isScheduled(&PageView::step)) schedule(&PageView::step);
    // The index changes and the listener runs as the turn starts, not when it lands. It comes last
    // so that a listener starting another turn overrides a fully set up one. With an unchanged
    // index the row still glides back into place, which endDrag relies on after a short swipe.
    changePage(index);
}

void PageView::setCurPageIndex(int index) {
    if (pages_.empty()) return;
    index = std::clamp(index, 0, int(pages_.size()) - 1);
    // A running turn is stopped first, or its next step would move the row away again.
    scrolling_ = false;
    if (isScheduled(&PageView::step)) unschedule(&PageView::step);
    setOffset(-float(index) * getContentSize().width);
    changePage(index);
}

void PageView::step(float dt) {
    if (!scrolling_) {
        unschedule(&PageView::step);
        return;
    }
    scrollElapsed_ += dt;
    const float f = std::min(1.f, scrollElapsed_ / TURN_TIME);
    if (scrollElapsed_ + Scheduler::TIME_EPSILON >= TURN_TIME) {
        scrolling_ = false;
        unschedule(&PageView::step);
        setOffset(scrollTo_);   // lands exactly on the page
        return;
    }
    // Fast at first, slowing towards the end: halfway through the time f is 0.5 and eased 0.75, so
    // a turn from 0 to -320 is already at -240.
    const float eased = 1 - (1 - f) * (1 - f);
    setOffset(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
}

// --- touches -------------------------------------------------------------------

void PageView::beginDrag() {
    dragging_ = true;
    // Stops a running turn where it is, so the drag goes on from the offset on screen.
    scrolling_ = false;
    if (isScheduled(&PageView::step)) unschedule(&PageView::step);
}

void PageView::dragBy(const Vec2& delta) {
    const float dx = delta.x;
    if (!dragging_) return;
    const float width = getContentSize().width;
    // The offset at which the last page is in view: -640 for three pages 320 wide. A move ending
    // outside lo to 0 is halved as a whole, so 10 points to the right on page 0 shift the row by
    // 5.
    const float lo = -float(std::max(0, int(pages_.size()) - 1)) * width;
    const bool beyond = offset_ + dx > 0 || offset_ + dx < lo;
    setOffset(offset_ + (beyond ? dx * 0.5f : dx));   // resist past the first and last page
}

void PageView::endDrag(const Vec2& moved, const Vec2& lastDelta) {
    const float totalDx = moved.x, lastDx = lastDelta.x;
    if (!dragging_) return;
    dragging_ = false;
    const float threshold = getContentSize().width / 6;
    int target = curPage_;
    // At a width of 320 the threshold is about 53, so a swipe of -60 turns to the next page. This
    // test comes first, so that swipe still wins when its last move flicks back to the right.
    if (totalDx < -threshold || lastDx < -FLICK_SPEED) {
        target = curPage_ + 1;
    } else if (totalDx > threshold || lastDx > FLICK_SPEED) {
        target = curPage_ - 1;
    }
    // The target may be one before the first page or one past the last; scrollToPage clamps it,
    // and the row returns to the end page.
    scrollToPage(target);
}

// --- cloning -------------------------------------------------------------------

Widget* PageView::createCloneInstance() const {
    return PageView::create();
}

void PageView::copySpecialProperties(const Widget* source) {
    Panel::copySpecialProperties(source);
    if (auto* view = dynamic_cast<const PageView*>(source)) {
        // Set directly, so copying does not run a listener. Pages added afterwards are placed by
        // this offset.
        curPage_ = view->curPage_;
        offset_ = -float(curPage_) * view->getContentSize().width;
    }
}

void PageView::copyClonedWidgetChildren(const Widget* source) {
    auto* view = dynamic_cast<const PageView*>(source);
    if (!view) {
        Panel::copyClonedWidgetChildren(source);
        return;
    }
    // Page copies go through addPage to enter both the list and the children, in the same order as
    // the source's.
    for (Panel* page : view->pages_) {
        if (auto* copy = dynamic_cast<Panel*>(page->clone())) addPage(copy);
    }
    for (Node* child : source->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Pages were copied above and would otherwise appear twice; children that are not widgets
        // are left out.
        if (!widget || std::find(view->pages_.begin(), view->pages_.end(), child) != view->pages_.end()) continue;
        if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder(), widget->getTag());
    }
}

}   // namespace eng::ui
