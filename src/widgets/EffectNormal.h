#pragma once
#include "src/widgets/Effect.h"

// Draws the texture modulated by the vertex colour.
class EffectNormal : public Effect {
public:
    static EffectNormal* create();
};
