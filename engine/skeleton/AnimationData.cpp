/*
 * Evaluates the keyed timelines of one animation at a given time and writes the results into a
 * skeleton's bones and slots. apply() finds the key in force through keyAt(), and sample() blends
 * numeric keys towards the next one, while attachments switch without blending. Key lists must be
 * in rising time, because the lookup is a binary search.
 */
#include "engine/skeleton/AnimationData.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

namespace {

// The last key at or before time, or null before the first key.
template <class Key>
const Key* keyAt(const std::vector<Key>& keys, int64_t time) {
    // With several keys at the same time the last one wins: for keys at 0, 100, 100 and 200, time
    // 100 picks the second 100.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](int64_t t, const Key& k) { return t < k.time; });
    return after == keys.begin() ? nullptr : &*(after - 1);
}

// Brings a difference of angles into -180 to 180, so rotation takes the short way: from 350 to 10
// the difference is -340, which becomes 20.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Value at time between key and its successor; false before the first key.
bool sample(const std::vector<TimelineKey>& keys, int64_t time, int count, bool angle, float* out) {
    const TimelineKey* k = keyAt(keys, time);
    if (!k) return false;
    const TimelineKey* next = k + 1;
    // The last key holds its value. The end check must precede next->time, since next may point
    // past the list.
    if (k->stepped || next == keys.data() + keys.size() || next->time == k->time) {
        std::copy(k->value, k->value + count, out);
        return true;
    }
    // Between 10 at time 100 and 30 at time 300, time 150 gives f = 0.25 and the value 15.
    float f = float(time - k->time) / float(next->time - k->time);
    for (int i = 0; i < count; ++i) {
        float delta = next->value[i] - k->value[i];
        out[i] = k->value[i] + (angle ? wrapDegrees(delta) : delta) * f;
    }
    return true;
}

}   // namespace

// Bone and slot indices are not checked, so the skeleton must be built from the same data as the
// animation.
void AnimationData::apply(Skeleton& skeleton, int64_t time) const {
    std::vector<Bone>& bones = skeleton.getBones();
    std::vector<Slot>& slots = skeleton.getSlots();
    float v[4];
    for (const BoneTimeline& t : boneTimelines) {
        Bone& bone = bones[t.bone];
        const BoneData& setup = *bone.data;
        switch (t.property) {
            case BoneProperty::ROTATE:
                if (sample(t.keys, time, 1, true, v)) bone.rotation = setup.rotation + v[0];
                break;
            case BoneProperty::TRANSLATE:
                if (sample(t.keys, time, 2, false, v)) bone.x = setup.x + v[0], bone.y = setup.y + v[1];
                break;
            case BoneProperty::SCALE:
                // Scale keys multiply the set-up scale, where rotation and translation keys are
                // added: set-up 2 with key 1.5 gives 3.
                if (sample(t.keys, time, 2, false, v))
                    bone.scaleX = setup.scaleX * v[0], bone.scaleY = setup.scaleY * v[1];
                break;
        }
    }
    // Colour keys replace the slot's colour outright instead of modifying the set-up one.
    for (const ColorTimeline& t : colorTimelines)
        if (sample(t.keys, time, 4, false, v)) slots[t.slot].color = RgbaF{v[0], v[1], v[2], v[3]};
    for (const AttachmentTimeline& t : attachmentTimelines)
        if (const AttachmentKey* k = keyAt(t.keys, time)) slots[t.slot].attachment = k->attachment;
}

}   // namespace eng
