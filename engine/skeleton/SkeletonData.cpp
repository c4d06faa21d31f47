/*
 * Looks up attachments, bones, slots and animations by name, all through one linear search.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng {

namespace {
// The first match wins when names repeat. Indexes follow the order of the vector.
template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    return -1;
}
}   // namespace

int SlotData::findAttachment(const std::string& name) const {
    return indexByName(attachments, name);
}

int SkeletonData::findBone(const std::string& name) const {
    return indexByName(bones, name);
}

int SkeletonData::findSlot(const std::string& name) const {
    return indexByName(slots, name);
}

// Points into animations, so it is valid only while that vector is unchanged.
const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    int i = indexByName(animations, name);
    return i < 0 ? nullptr : &animations[i];
}

}   // namespace eng
