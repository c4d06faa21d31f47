#pragma once
// The shared, read-only description of a skeleton: bones, slots with their
// region attachments, animations, and the atlas the attachments draw from.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/Atlas.h"

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1;   // index of an earlier bone; -1 = hangs from the skeleton origin
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct RegionAttachment {
    std::string name;
    const AtlasRegion* region = nullptr;   // null: missing from the atlas, draws nothing
    // Corners of the packed picture in the bone's space: bottom-left,
    // bottom-right, top-left, top-right.
    Vec2 corners[4];
};

enum class SlotBlend { NORMAL, ADDITIVE };

struct SlotData {
    std::string name;
    int bone = 0;
    RgbaF color;
    int attachment = -1;   // set-up attachment, index into attachments
    SlotBlend blend = SlotBlend::NORMAL;
    std::vector<RegionAttachment> attachments;
    int findAttachment(const std::string& name) const;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;
    std::unique_ptr<Atlas> atlas;
    Rect setupBounds;   // of the set-up pose's attachments, in skeleton space

    int findBone(const std::string& name) const;   // -1 when unknown
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;   // null when unknown
};

}   // namespace eng
