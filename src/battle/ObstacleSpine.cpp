/*
 * Builds an obstacle node from its record and moves it from standing to destroyed as its hit
 * points fall. init must succeed first, since it sets the hit points and adds the animation that
 * setAction later drives.
 */
#include "battle/ObstacleSpine.h"

#include <cstdio>

#include "battle/BattleAnimations.h"
#include "data/CStageInfo.h"
#include "data/TableRecords.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {
constexpr int kSceneObstacleElement = 9;
}

ObstacleSpine* ObstacleSpine::createObstacle(_ObstacleList* record) {
    return eng::createAutoreleased<ObstacleSpine>(record);
}

bool ObstacleSpine::init(_ObstacleList* record) {
    if (!record || !Node::init()) return false;
    obstacleInfo = record;
    obstacleAction = battle::createMapElementAnimation(record->element);
    if (obstacleAction) addChild(obstacleAction);
    // This element has its pictures named by map number; for map 3 they are "map3_1" standing and
    // "map3_2" destroyed.
    if (record->element == kSceneObstacleElement) {
        // Drawn after the background of the first stage record, whichever stage runs.
        const _StageInfo* first = CSingleton<CStageInfo>::getInstance()->getStageInfoById(0);
        // Map 0 stands in when the first stage record is not found.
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

void ObstacleSpine::setAction(int a) {
    if (obstacleAction) {
        if (a == kStanding) obstacleAction->setAnimation(0, standingName, true);
        if (a == kDestroyed) obstacleAction->setAnimation(0, destroyedName, false);
    }
    // Recorded even when the animation could not be made, so the state still follows the hit
    // points.
    action = a;
}

void ObstacleSpine::addObstacleHP(int delta) {
    if (obstacleHp + delta <= 0) {
        obstacleHp = 0;
        setAction(kDestroyed);
    } else {
        obstacleHp += delta;
    }
}
