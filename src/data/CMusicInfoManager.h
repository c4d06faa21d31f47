#pragma once
// Reads the sound table.

class CMusicInfoManager {
public:
    void LoadAllTheMusicInfo();
};
