#pragma once
// The loading screen's one entry to the data: each operation runs its loaders in
// a fixed order; nothing loaded is ever unloaded.

class CGameData {
public:
    void loadItemInfo();
    void loadSkillInfo();
    void loadHeroInfo();
    void loadStageInfo();
    void loadMonsterInfo();
    void loadHeroSpine();
    void loadTexture();
    void loadAchievementInfo();
    void loadMusicInfo();
};
