#pragma once
// A blocking or damaging obstacle of the run: its record, its animation (a
// child), lane, state and hit points. Pooled: made once at set-up and reused.
#include <string>

#include "engine/core/Node.h"

struct _ObstacleList;
namespace eng {
class AnimatedSkeleton;
}

class ObstacleSkeleton : public eng::Node {
public:
    static constexpr int STANDING = 0, DESTROYED = 1;

    // Null when the record is null.
    static ObstacleSkeleton* createObstacle(_ObstacleList* record);
    using eng::Node::init;
    bool init(_ObstacleList* record);

    void setAction(int a);
    void addObstacleHP(int delta);

    _ObstacleList* getObstacleInfo() const { return obstacleInfo; }
    eng::AnimatedSkeleton* getObstacleAction() const { return obstacleAction; }
    int getLocationState() const { return locationState; }
    void setLocationState(int lane) { locationState = lane; }
    int getAction() const { return action; }
    bool getInjuredOn() const { return injuredOn; }
    void setInjureOn(bool on) { injuredOn = on; }
    int getObstacleHP() const { return obstacleHp; }
    bool isDestroyed() const { return action == DESTROYED; }

private:
    _ObstacleList* obstacleInfo = nullptr;
    eng::AnimatedSkeleton* obstacleAction = nullptr;
    bool injuredOn = false;
    int locationState = 1;
    int action = STANDING;
    int obstacleHp = 0;
    // The scene obstacle (map element 9) is drawn per background: "map%d_1" / "map%d_2".
    std::string standingName = "action1", destroyedName = "action2";
};
