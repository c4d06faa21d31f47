/*
 * Makes a layer as large as the director's visible area, with a centred pivot that does not shift
 * its position.
 */
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace eng {

Layer* Layer::create() {
    return createInitialized<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}   // namespace eng
