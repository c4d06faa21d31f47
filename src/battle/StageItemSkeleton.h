#pragma once
// A coin or special pickup of the run: its record, its animation (a child),
// lane, state and whether it is flying toward the hero. Pooled.
#include "engine/core/Node.h"
#include "engine/core/Types.h"

struct _StageItem;
namespace eng {
class AnimatedSkeleton;
}

class StageItemSkeleton : public eng::Node {
public:
    static constexpr int SHOWN = 0, STOPPED = 1;

    // Null when the record is null.
    static StageItemSkeleton* createStageItem(_StageItem* record);
    using eng::Node::init;
    bool init(_StageItem* record);

    void setAction(int a);

    _StageItem* getStageItemInfo() const { return stageItemInfo; }
    eng::AnimatedSkeleton* getSkeleton() const { return skeleton; }
    int getLocationState() const { return locationState; }
    void setLocationState(int lane) { locationState = lane; }
    int getAction() const { return action; }
    bool getMoveOn() const { return moveOn; }
    void setMoveOn(bool on) { moveOn = on; }

    // Flies in a straight line to `target`, arriving after `seconds`, as a move-to
    // action would but without making one: coins fly to the hero many times a
    // second while the magnet is on. flightStep() takes one frame of it and
    // belongs after the frame's own movement, where the actions would run.
    void flyTo(const eng::Vec2& target, float seconds);
    void flightStep();
    bool isFlying() const { return flightDuration_ > 0; }
    // Stops its actions and its flight.
    void stopMoving();

private:
    eng::Size winSize;
    _StageItem* stageItemInfo = nullptr;
    eng::AnimatedSkeleton* skeleton = nullptr;
    int locationState = 1;
    int action = SHOWN;
    bool moveOn = false;
    eng::Vec2 flightFrom_, flightTo_;
    float flightElapsed_ = 0, flightDuration_ = 0;
};
