/*
 * Turns an obstacle record into a node with an animation, a state and hit points. init chooses the
 * animation names, setAction plays them, and addObstacleHP switches to DESTROYED once the hit
 * points run out.
 */
#include "src/battle/ObstacleSkeleton.h"

#include <cstdio>

#include "engine/core/ClampedInt.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/BattleAnimations.h"
#include "src/data/CStageInfo.h"
#include "src/data/TableRecords.h"

namespace {
constexpr int SCENE_OBSTACLE_ELEMENT = 9;
}

ObstacleSkeleton* ObstacleSkeleton::createObstacle(_ObstacleList* record) {
    return eng::createInitialized<ObstacleSkeleton>(record);
}

bool ObstacleSkeleton::init(_ObstacleList* record) {
    if (!record || !Node::init()) return false;
    obstacleInfo = record;
    obstacleAction = battle::createMapElementAnimation(record->element);
    if (obstacleAction) addChild(obstacleAction);
    if (record->element == SCENE_OBSTACLE_ELEMENT) {
        // Drawn after the background of the first stage record, whichever stage runs.
        const _StageInfo* first = CSingleton<CStageInfo>::getInstance()->getStageInfoById(0);
        // Without that record the names use map 0: "map0_1" standing and "map0_2" destroyed.
        const int map = first ? first->map : 0;
        char name[32];
        std::snprintf(name, sizeof name, "map%d_1", map);
        standingName = name;
        std::snprintf(name, sizeof name, "map%d_2", map);
        destroyedName = name;
    }
    injuredOn = false;
    obstacleHp = record->hp;
    return true;
}

void ObstacleSkeleton::setAction(int a) {
    if (obstacleAction) {
        // The standing picture loops, while the destroyed one plays a single time.
        if (a == STANDING) obstacleAction->startAnimation(0, standingName, true);
        if (a == DESTROYED) obstacleAction->startAnimation(0, destroyedName, false);
    }
    // The state changes even when there is no animation, so isDestroyed does not depend on the
    // picture.
    action = a;
}

void ObstacleSkeleton::addObstacleHP(int delta) {
    // The sum is tested before it is stored, so obstacleHp does not go below 0 here: 10 with a
    // delta of -15 becomes 0 and DESTROYED.
    const int hp = eng::clampedAdd(obstacleHp, delta);   // a table's HP may be anything
    if (hp <= 0) {
        obstacleHp = 0;
        setAction(DESTROYED);
    } else {
        obstacleHp = hp;
    }
}
