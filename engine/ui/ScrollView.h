#pragma once
// A clipped view onto a larger inner container. Children added to the scroll
// view go into the inner container; dragging moves it (with bounce past the
// edges and inertia after release when enabled). A drag that starts on a child
// widget takes the touch over once it has moved a few points along the scroll
// direction, and the child's touch then ends as cancelled.
#include <functional>

#include "engine/ui/DraggingLayout.h"

namespace eng::ui {

class ScrollView : public DraggingLayout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING, AUTOSCROLL_ENDED };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    Panel* getInnerContainer() const { return inner_; }
    // Never smaller than the view; shows the top-left corner afterwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);   // clamped to the scroll range
    const Vec2& getInnerContainerPosition() const;

    // Percent 0 = top (vertical) / left (horizontal), 100 = bottom / right.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void addEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeChildByName(const std::string& name, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildContainer() const override;

    const char* getTypeName() const override { return "ScrollView"; }

protected:
    bool canDrag() const override { return touchEnabled_ && direction_ != Direction::NONE; }
    float distanceAlongAxis(const Vec2& moved) const override { return alongDirection(moved).length(); }
    void beginDrag() override;
    void dragBy(const Vec2& delta) override;
    void endDrag(const Vec2& moved, const Vec2& lastDelta) override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    Vec2 minPosition() const;   // lowest inner position (bottom-right content shown)
    Vec2 clamp(const Vec2& position) const;
    Vec2 alongDirection(const Vec2& delta) const;
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void step(float dt);
    void setPositionAndNotify(const Vec2& position);
    void notify(EventType type);

    Panel* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, inertia_ = true;
    bool dragging_ = false;
    bool autoScrolling_ = false, autoAttenuated_ = false, inertiaRunning_ = false;
    Vec2 autoStart_, autoTarget_, velocity_;
    float autoTime_ = 0, autoElapsed_ = 0;
    ScrollCallback scrollCallback_;
};

}   // namespace eng::ui
