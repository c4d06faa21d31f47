#pragma once
// The achievements ("Info/AchievementInfo.csv") with their progress, reached and
// received flags, and the player's achievement points.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CAchievementInfo {
public:
    void addAchievementInfo(_AchievementInfo* record) { records_.add(record); }
    _AchievementInfo* getInfoById(int index) const { return records_.at(index); }
    std::vector<_AchievementInfo*> getAchievementInfo() const { return records_.copy(); }
    int getType(int index) const;   // what achievement index counts, 0 outside the table

    void load();
    void save();
    void save(int index);

    int getAchievementPR(int index) const;
    bool getReachType(int index) const;
    bool getReceiveType(int index) const;
    int getAchievementNum() const { return points_; }

    void setAchievementPR(int index, int value);   // ignored when negative
    void addAchievementPR(int index, int delta);
    void setReachType(int index, bool reached);
    void setReceiveType(int index, bool received);
    void setAchievementNum(int value);   // ignored unless positive
    void addAchievementNum(int delta);
    // The hero-collecting achievements' progress becomes the number of heroes owned.
    void setOwnedHeroes(int owned);

private:
    void write(int index) const;
    RecordList<_AchievementInfo> records_;
    int points_ = 0;
};
