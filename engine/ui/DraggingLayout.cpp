/*
 * Feeds two sources of touches into the same beginDrag(), dragBy() and endDrag() hooks: the
 * layout's own touches, and those its children report through interceptTouchEvent(). For a child's
 * touch, takenOver_ remembers between events who owns it.
 */
#include "engine/ui/DraggingLayout.h"

#include "engine/core/EventDispatcher.h"

namespace eng::ui {

bool DraggingLayout::onTouchBegan(Touch* touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    beginDrag();
    return true;
}

void DraggingLayout::onTouchMoved(Touch* touch) {
    Layout::onTouchMoved(touch);
    dragBy(touch->getDelta());
}

void DraggingLayout::onTouchEnded(Touch* touch) {
    Layout::onTouchEnded(touch);
    endDrag(touch->getLocation() - getTouchBeganPosition(), touch->getDelta());
}

void DraggingLayout::onTouchCancelled(Touch* touch) {
    Layout::onTouchCancelled(touch);
    endDrag(Vec2(), Vec2());
}

void DraggingLayout::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!canDrag()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    const Vec2 moved = touch->getLocation() - sender->getTouchBeganPosition();
    switch (type) {
        case TouchEventType::BEGAN:
            // Clears any state left from an earlier touch; beginDrag() runs even if the child ends
            // up keeping this one.
            takenOver_ = false;
            beginDrag();
            break;
        case TouchEventType::MOVED:
            // A move of 10 along the axis stays with the child and 11 takes over. The flag then
            // holds until the touch ends, even if the finger moves back.
            if (distanceAlongAxis(moved) > TAKE_OVER_DISTANCE) takenOver_ = true;
            if (takenOver_) {
                sender->interruptTouch();
                dragBy(touch->getDelta());
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELLED:
            if (takenOver_) {
                endDrag(moved, touch->getDelta());
            } else {
                endDrag(Vec2(), Vec2());
            }
            takenOver_ = false;
            break;
    }
}

}  // namespace eng::ui
