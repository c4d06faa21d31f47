/*
 * Turns a table row, or a folder and an atlas name, into file paths and loads a skeletal animation
 * from them. The row's paths get "MapElement/" put in front here, while an effect's folder must
 * already contain it.
 */
#include "battle/BattleAnimations.h"

#include <string>

#include "data/MapElementInfo.h"
#include "data/TableRecords.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace battle {

eng::SkeletonAnimation* createMapElementAnimation(int elementId) {
    const _MapElement* element = MapElementInfo::getInstance()->getMapElementById(elementId);
    if (!element) {
        eng::log("run", "no map element %d", elementId);
        return nullptr;
    }
    return eng::SkeletonAnimation::createWithFile("MapElement/" + element->skeleton, "MapElement/" + element->atlas);
}

eng::SkeletonAnimation* createEffectAnimation(const char* folder, const char* atlas) {
    const std::string dir = folder;
    return eng::SkeletonAnimation::createWithFile(dir + "/skeleton.json", dir + "/" + atlas);
}

}  // namespace battle
