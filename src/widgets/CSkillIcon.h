#pragma once
// A skill's picture with a quality frame chosen by the level of the skill of
// the hero in use. Style 0: frame (L - 1) / 2; style 1: frame L / 2, at most 4.
#include "src/widgets/CIcon.h"

class CSkillIcon : public CIcon {
public:
    static CSkillIcon* createWithHeroInfo(_SkillInfo* skill, int style);
    bool initWithHeroInfo(_SkillInfo* skill, int style);
    _SkillInfo* getInfo() const override { return static_cast<_SkillInfo*>(info_); }

    // The quality frame index for a skill level in a style; -1 for styles without a frame.
    static int qualityFrameIndex(int level, int style);
};
