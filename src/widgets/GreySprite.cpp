/*
 * Switches a sprite between two effects created once in init().
 */
#include "src/widgets/GreySprite.h"

#include "src/widgets/EffectGreyScale.h"
#include "src/widgets/EffectNormal.h"

GreySprite* GreySprite::create() {
    return eng::createInitialized<GreySprite>();
}

GreySprite::~GreySprite() {
    for (Effect* effect : effects_) {
        // Entries are still null if init() failed early.
        if (effect) effect->release();
    }
}

bool GreySprite::init() {
    if (!EffectSprite::init()) return false;
    effects_[0] = EffectNormal::create();
    effects_[1] = EffectGreyScale::create();
    // These references keep the effect not in use alive, since setEffect() releases the one it
    // replaces.
    for (Effect* effect : effects_) effect->retain();
    setEffect(effects_[0]);
    return true;
}

void GreySprite::setGrey(bool grey) {
    setEffect(effects_[grey ? 1 : 0]);
}

bool GreySprite::isGrey() const {
    return getEffect() == effects_[1];
}
