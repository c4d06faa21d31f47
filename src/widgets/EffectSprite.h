#pragma once
// A sprite drawn with its current effect's program state.
#include "engine/core/Sprite.h"

class Effect;

class EffectSprite : public eng::Sprite {
public:
    static EffectSprite* create();
    ~EffectSprite() override;
    bool init() override;

    // Retains the effect, releases the previous one; the same effect again does nothing.
    void setEffect(Effect* effect);
    Effect* getEffect() const { return effect_; }

private:
    Effect* effect_ = nullptr;
};
