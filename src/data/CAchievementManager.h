#pragma once
// Reads the achievement table.

class CAchievementManager {
public:
    void LoadAllTheAchievementInfo();
};
