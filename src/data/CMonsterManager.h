#pragma once
// Reads the monster and obstacle tables.
#include "app/CSingleton.h"

class CMonsterManager : public CSingleton<CMonsterManager> {
public:
    void LoadAllMonsterInfo();
    void LoadAllObstacleInfo();
};
