#pragma once
// Building the run's skeletal animations: an actor's from its map-element row,
// an effect's from "MapElement/FOLDER/skeleton.json" and an atlas in that folder.
namespace eng {
class AnimatedSkeleton;
}

namespace battle {

// Null (and a log line) when the table has no such row.
eng::AnimatedSkeleton* createMapElementAnimation(int elementId);
// "MapElement/jinbixingxing", "xingxing.atlas": the folder's skeleton.json with that atlas.
eng::AnimatedSkeleton* createEffectAnimation(const char* folder, const char* atlas);

}   // namespace battle
