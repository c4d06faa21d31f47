/*
 * Turns a table row or a folder name into the two paths from which the engine loads a skeleton and
 * its atlas.
 */
#include "src/battle/BattleAnimations.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/data/MapElementInfo.h"
#include "src/data/TableRecords.h"

namespace battle {

eng::AnimatedSkeleton* createMapElementAnimation(int elementId) {
    const _MapElement* element = MapElementInfo::getInstance()->getMapElementById(elementId);
    if (!element) {
        eng::log("run", "no map element %d", elementId);
        return nullptr;
    }
    // The MapElement prefix is added here, while createEffectAnimation() expects it inside the
    // folder it is given.
    return eng::AnimatedSkeleton::createWithFile("MapElement/" + element->skeleton, "MapElement/" + element->atlas);
}

eng::AnimatedSkeleton* createEffectAnimation(const char* folder, const char* atlas) {
    const std::string dir = folder;
    return eng::AnimatedSkeleton::createWithFile(dir + "/skeleton.json", dir + "/" + atlas);
}

}   // namespace battle
