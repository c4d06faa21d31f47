#pragma once
// One named skeleton animation: keyed timelines for bones and slots, and
// events. Times are whole microseconds so that fixed 0.02 s steps land exactly
// on keys, loop ends and events.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonEvent.h"

namespace eng {

class Skeleton;

struct TimelineKey {
    int64_t time = 0;
    float value[4] = {0, 0, 0, 0};   // angle | x, y | r, g, b, a
    bool stepped = false;            // hold this value until the next key
};

enum class BoneProperty { ROTATE, TRANSLATE, SCALE };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::ROTATE;
    std::vector<TimelineKey> keys;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<TimelineKey> keys;
};

struct AttachmentKey {
    int64_t time = 0;
    int attachment = -1;   // index into the slot's attachments; -1 empties the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct EventKey {
    int64_t time = 0;
    SkeletonEvent event;
};

struct AnimationData {
    std::string name;
    int64_t duration = 0;   // the last key or event
    std::vector<BoneTimeline> boneTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<EventKey> events;   // in rising time

    // Poses the skeleton at a time within [0, duration]: keyed bones and slots
    // take their value relative to the set-up pose; others are left alone.
    void apply(Skeleton& skeleton, int64_t time) const;
};

}   // namespace eng
