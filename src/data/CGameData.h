#pragma once
// The loading screen's one entry to the data: each operation runs its loaders in
// a fixed order; nothing loaded is ever unloaded.

class CGameData {
public:
    enum class Art { LOAD, SKIP };
    // Every loader below in the loading screen's order. Without art the hero
    // animations and the sprite sheets are left out (table tests, the loading
    // benchmark).
    void loadAll(Art art = Art::LOAD);

    void loadItemInfo();
    void loadSkillInfo();
    void loadHeroInfo();
    void loadStageInfo();
    void loadMonsterInfo();
    void loadHeroSkeleton();
    void loadTexture();
    void loadAchievementInfo();
    void loadMusicInfo();
};
