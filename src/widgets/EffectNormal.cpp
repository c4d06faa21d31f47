/*
 * Creates an autoreleased effect from the normal shader through Effect.
 */
#include "src/widgets/EffectNormal.h"

EffectNormal* EffectNormal::create() {
    auto* effect = new EffectNormal();
    effect->initGLProgramState("Shaders/example_normal.fsh");
    effect->autorelease();
    return effect;
}
