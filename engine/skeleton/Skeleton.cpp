/*
 * Holds the current pose of a skeleton and derives world transforms from it. The constructor pairs
 * each bone and slot with its entry in the shared data, by index, and sets the set-up pose.
 * Callers then change local values freely; updateWorldTransform finds what changed by comparing
 * them with the values used last time, so no one has to report a change. The data is held by plain
 * pointers and must outlive the skeleton.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

namespace {

// Bit for bit: the same bits in give the same bits out, NaN and -0 included.
// (memcpy, not std::bit_cast: the browser's standard library has none.)
bool same(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

bool same(const AffineTransform& p, const AffineTransform& q) {
    return same(p.a, q.a) && same(p.b, q.b) && same(p.c, q.c) && same(p.d, q.d) && same(p.tx, q.tx) && same(p.ty, q.ty);
}

}   // namespace

Skeleton::Skeleton(const SkeletonData* data) : data_(data) {
    if (!data_) return;
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    madeFrom_.resize(bones_.size());
    resetPose();
}

// Restores local values and slots only; world transforms follow at the next updateWorldTransform.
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
    // Before the first pass madeFrom_ describes nothing, so everything counts as changed.
    const bool rootMoved = !madeOnce_ || !same(root, root_);
    root_ = root;
    // Parents come before their children, so one pass in order is enough.
    const std::size_t count = bones_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Bone& bone = bones_[i];
        MadeFrom& made = madeFrom_[i];
        const int parent = bone.data->parent;
        const bool turned = !madeOnce_ || !same(bone.rotation, made.rotation);
        // The parent's flag was set earlier in this same pass, so one changed bone carries through
        // all its descendants. It is stored even when false, or children would read a stale one.
        made.moved = turned || (parent < 0 ? rootMoved : madeFrom_[parent].moved) || !same(bone.x, made.x) ||
                     !same(bone.y, made.y) || !same(bone.scaleX, made.scaleX) || !same(bone.scaleY, made.scaleY);
        if (!made.moved) continue;
        // Sine and cosine are redone only for a new rotation; a bone that merely slides reuses
        // them.
        if (turned) {
            made.rotation = bone.rotation;
            made.cos = std::cos(bone.rotation * RADIANS);
            made.sin = std::sin(bone.rotation * RADIANS);
        }
        made.x = bone.x;
        made.y = bone.y;
        made.scaleX = bone.scaleX;
        made.scaleY = bone.scaleY;
        const float c = made.cos, s = made.sin;
        // Scale applies before rotation: at 90 degrees with scaleX 2, the bone's x axis becomes
        // (0, 2).
        AffineTransform local{c * bone.scaleX, s * bone.scaleX, -s * bone.scaleY, c * bone.scaleY, bone.x, bone.y};
        bone.world = local.concat(parent < 0 ? root : bones_[parent].world);
    }
    madeOnce_ = true;
}

// Writing local values through the result poses the bone from the next update on.
Bone* Skeleton::findBone(const std::string& name) {
    for (Bone& bone : bones_)
        if (bone.data->name == name) return &bone;
    return nullptr;
}

}   // namespace eng
