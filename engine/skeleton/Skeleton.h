#pragma once
// The posable instance of a skeleton: each bone's local values and world
// transform, each slot's colour and shown attachment. A bone's world transform
// is made again only when its local values, its parent's world or the root
// changed since it was last made.
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

struct BoneData;
struct SlotData;
struct SkeletonData;

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;   // local; degrees counter-clockwise
    AffineTransform world;                                      // bone space -> skeleton node space
    float getWorldX() const { return world.tx; }
    float getWorldY() const { return world.ty; }
};

struct Slot {
    const SlotData* data = nullptr;
    RgbaF color;
    int attachment = -1;   // index into the slot's attachments; -1 = empty
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData* data);   // null gives an empty skeleton
    void resetPose();
    // World transforms of every bone, with root placing the skeleton origin.
    void updateWorldTransform(const AffineTransform& root);

    Bone* findBone(const std::string& name);   // null when unknown
    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<Slot>& getSlots() { return slots_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    const SkeletonData* getData() const { return data_; }

private:
    // What a bone's world transform was last made from.
    struct MadeFrom {
        float x, y, rotation, scaleX, scaleY;
        float cos, sin;   // of rotation
        bool moved;       // the world transform changed in the last update
    };

    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<MadeFrom> madeFrom_;   // one per bone, read once madeOnce_
    AffineTransform root_;
    bool madeOnce_ = false;
};

}   // namespace eng
