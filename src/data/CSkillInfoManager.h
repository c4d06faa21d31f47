#pragma once
// Reads the skill table.

class CSkillInfoManager {
public:
    void LoadAllTheSkillInfo();
};
