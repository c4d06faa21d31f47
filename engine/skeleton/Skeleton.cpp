#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

Skeleton::Skeleton(const SkeletonData* data) : data_(data) {
    if (!data_) return;
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    resetPose();
}

void Skeleton::resetPose() {
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        bone.x = d.x;
        bone.y = d.y;
        bone.rotation = d.rotation;
        bone.scaleX = d.scaleX;
        bone.scaleY = d.scaleY;
    }
    for (Slot& slot : slots_) {
        slot.color = slot.data->color;
        slot.attachment = slot.data->attachment;
    }
}

void Skeleton::updateWorldTransform(const AffineTransform& root) {
    constexpr float RADIANS = 3.14159265358979f / 180;
    // Parents come before their children, so one pass in order is enough.
    for (Bone& bone : bones_) {
        float c = std::cos(bone.rotation * RADIANS), s = std::sin(bone.rotation * RADIANS);
        AffineTransform local{c * bone.scaleX, s * bone.scaleX, -s * bone.scaleY, c * bone.scaleY, bone.x, bone.y};
        int parent = bone.data->parent;
        bone.world = local.concat(parent < 0 ? root : bones_[parent].world);
    }
}

Bone* Skeleton::findBone(const std::string& name) {
    for (Bone& bone : bones_)
        if (bone.data->name == name) return &bone;
    return nullptr;
}

}   // namespace eng
