#pragma once
// Reads the monster and obstacle tables.
#include "src/app/CSingleton.h"

class CMonsterManager : public CSingleton<CMonsterManager> {
public:
    void LoadAllMonsterInfo();
    void LoadAllObstacleInfo();
};
