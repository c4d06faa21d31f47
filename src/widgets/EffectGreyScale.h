#pragma once
#include "src/widgets/Effect.h"

// Draws the texture in grey levels.
class EffectGreyScale : public Effect {
public:
    static EffectGreyScale* create();
};
