#pragma once
// A layout the player drags: scroll views and page views. Its own touches drag
// it; a touch that began on one of its children (a button in a list) is taken
// over once the finger has moved TAKE_OVER_DISTANCE along the layout's axis:
// the child's touch is interrupted and the layout drags from then on.
#include "engine/ui/Panel.h"

namespace eng::ui {

class DraggingLayout : public Panel {
public:
    static constexpr float TAKE_OVER_DISTANCE = 10;   // design points

    void interceptTouchEvent(WidgetTouch type, Widget* sender, Touch* touch) override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    virtual bool canDrag() const { return touchEnabled_; }
    virtual float distanceAlongAxis(const Vec2& moved) const = 0;
    virtual void beginDrag() = 0;
    virtual void dragBy(const Vec2& delta) = 0;
    // `moved` from where the touch began and the last move; both zero when the
    // touch was cancelled or stayed the child's.
    virtual void endDrag(const Vec2& moved, const Vec2& lastDelta) = 0;

private:
    bool takenOver_ = false;
};

}   // namespace eng::ui
