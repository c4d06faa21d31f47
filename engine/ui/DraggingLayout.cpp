/*
 * Turns touches into begin, move and end calls that a subclass implements as scrolling. Touches on
 * the layout itself drag from the start, while those forwarded from a child drag only after being
 * taken over.
 */
#include "engine/ui/DraggingLayout.h"

#include "engine/core/EventDispatcher.h"

namespace eng::ui {

bool DraggingLayout::onTouchBegan(Touch* touch) {
    if (!Panel::onTouchBegan(touch)) return false;
    beginDrag();
    return true;
}

void DraggingLayout::onTouchMoved(Touch* touch) {
    Panel::onTouchMoved(touch);
    dragBy(touch->getDelta());
}

void DraggingLayout::onTouchEnded(Touch* touch) {
    Panel::onTouchEnded(touch);
    // The total movement and the last step are both passed on, so a subclass can judge distance
    // and final motion separately.
    endDrag(touch->getLocation() - getTouchBeganPosition(), touch->getDelta());
}

void DraggingLayout::onTouchCancelled(Touch* touch) {
    Panel::onTouchCancelled(touch);
    endDrag(Vec2(), Vec2());
}

void DraggingLayout::interceptTouchEvent(WidgetTouch type, Widget* sender, Touch* touch) {
    if (!canDrag()) {
        Panel::interceptTouchEvent(type, sender, touch);
        return;
    }
    const Vec2 moved = touch->getLocation() - sender->getTouchBeganPosition();
    switch (type) {
        case WidgetTouch::BEGAN:
            takenOver_ = false;
            beginDrag();
            break;
        case WidgetTouch::MOVED:
            // Exactly 10 is not enough. With moves of 6 and then 5 along the axis, the second
            // reaches 11 and drags by 5; the first 6 are not made up. Moving back does not return
            // the touch to the child.
            if (distanceAlongAxis(moved) > TAKE_OVER_DISTANCE) takenOver_ = true;
            if (takenOver_) {
                sender->interruptTouch();
                dragBy(touch->getDelta());
            }
            break;
        case WidgetTouch::ENDED:
        case WidgetTouch::CANCELLED:
            if (takenOver_) {
                endDrag(moved, touch->getDelta());
            } else {
                // The child kept this touch, so the drag opened at BEGAN is closed with no
                // movement.
                endDrag(Vec2(), Vec2());
            }
            takenOver_ = false;
            break;
    }
}

}   // namespace eng::ui
