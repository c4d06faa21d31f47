#pragma once
// The chapters ("ChapterInfo.csv") and stages ("Info/StageInfo.csv"), the stage
// frontier the player has reached and the stage last chosen on the map.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CStageInfo {
public:
    void addStageInfo(_StageInfo* record) { stages_.add(record); }
    void addChapterInfo(_ChapterInfo* record) { chapters_.add(record); }
    std::vector<_StageInfo*> getStageInfo() const { return stages_.copy(); }
    std::vector<_ChapterInfo*> getChapterInfo() const { return chapters_.copy(); }
    _StageInfo* getStageInfoById(int index) const { return stages_.at(index); }
    _ChapterInfo* getChapterInfoById(int index) const { return chapters_.at(index); }
    // Stage n of a chapter page: chapters list their stages one after another.
    _StageInfo* getStageInfoByStageNum(int chapter, int n) const;
    // The chapter holding the stage at that position: the last chapter for one
    // past them all, 0 for one before them or with no chapters.
    int getChapterOfStage(int stage) const;

    void load();
    void save();
    int getCurrnetStage() const { return currentStage_; }
    void setCurrnetStage(int stage);   // ignored when negative
    void addCurrnetStage(int delta);   // ignored unless positive
    int getClickStage() const { return clickStage_; }
    void setClickStage(int stage) { clickStage_ = stage; }

private:
    RecordList<_StageInfo> stages_;
    RecordList<_ChapterInfo> chapters_;
    int currentStage_ = 0;
    int clickStage_ = 0;
};
