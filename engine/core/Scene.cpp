/*
 * Builds an autoreleased node with the Director's visible size, its anchor at the centre but
 * ignored for positioning.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene* Scene::create() {
    return createInitialized<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}   // namespace eng
