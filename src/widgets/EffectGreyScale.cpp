/*
 * Creates an autoreleased effect from the grey-scale shader; Effect does the rest.
 */
#include "src/widgets/EffectGreyScale.h"

EffectGreyScale* EffectGreyScale::create() {
    auto* effect = new EffectGreyScale();
    effect->initGLProgramState("Shaders/example_greyScale.fsh");
    effect->autorelease();
    return effect;
}
