#pragma once
// Reads the chapter, stage, battlefield, pickup and map-element tables.

class CStageInfoManager {
public:
    void LoadChapterInfo();
    void LoadAllTheStageInfo();
    void LoadBattleStageInfo();
    void LoadStageItemInfo();
    void LoadMapElementInfo();
};
