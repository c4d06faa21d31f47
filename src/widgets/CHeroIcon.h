#pragma once
// A hero's picture. Styles: 0 head image, 1 and 2 the two other pictures,
// 3 head image with the quality frame. Other styles give an empty icon.
#include "src/widgets/CIcon.h"

class CHeroIcon : public CIcon {
public:
    static CHeroIcon* createWithHeroInfo(_HeroInfo* hero, int style);
    bool initWithHeroInfo(_HeroInfo* hero, int style);
    _HeroInfo* getInfo() const override { return static_cast<_HeroInfo*>(info_); }
};
