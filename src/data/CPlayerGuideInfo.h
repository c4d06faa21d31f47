#pragma once
// The tutorial steps ("Info/PlayerGuideInfo.csv", a step is a row position) and
// the player's tutorial progress.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CPlayerGuideInfo {
public:
    void addPlayerGuideInfo(_PlayerGuideInfo* record) { records_.add(record); }
    _PlayerGuideInfo* getInfoById(int step) const { return records_.at(step); }
    std::vector<_PlayerGuideInfo*> getPlayerGuideInfo() const { return records_.copy(); }

    void load();
    void save();

    int getGuideNum() const;                         // also writes the step to the debug log
    int peekGuideNum() const { return guideNum_; }   // the same without the log line
    void setGuideNum(int step);                      // ignored when negative
    void addGuideNum(int delta);                     // ignored when negative
    bool getPlayAnimation() const { return playAnimation_; }
    void setPlayAnimation(bool played);

private:
    RecordList<_PlayerGuideInfo> records_;
    int guideNum_ = 0;
    bool playAnimation_ = false;
};
