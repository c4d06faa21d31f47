/*
 * Ties a sprite's program state to a retained Effect, so the state stays valid while the sprite
 * draws with it.
 */
#include "src/widgets/EffectSprite.h"

#include "src/widgets/Effect.h"

EffectSprite* EffectSprite::create() {
    return eng::createInitialized<EffectSprite>();
}

EffectSprite::~EffectSprite() {
    if (effect_) effect_->release();
}

bool EffectSprite::init() {
    return initWithTexture(nullptr, eng::Rect());
}

void EffectSprite::setEffect(Effect* effect) {
    if (effect == effect_) return;
    // Null is allowed: it drops the current effect and clears the program state.
    if (effect) {
        effect->setTarget(this);
        effect->retain();
    }
    if (effect_) effect_->release();
    effect_ = effect;
    setProgramState(effect ? effect->getGLProgramState() : nullptr);
}
