#pragma once
// An effect sprite holding a normal and a grey-scale effect of its own;
// switching only swaps which program state draws it.
#include <array>

#include "src/widgets/EffectSprite.h"

class GreySprite : public EffectSprite {
public:
    static GreySprite* create();
    ~GreySprite() override;
    bool init() override;

    void setGrey(bool grey);
    bool isGrey() const;

private:
    std::array<Effect*, 2> effects_{};   // retained: [0] normal, [1] grey scale
};
