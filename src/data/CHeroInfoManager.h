#pragma once
// Reads the hero, experience and tutorial-step tables.

class CHeroInfoManager {
public:
    void LoadAllTheHeroInfo();
    void LoadNextExp();
    void LoadPlayerGuideInfo();
};
