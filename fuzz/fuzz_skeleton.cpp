// Atlas, skeleton JSON and armature readers on arbitrary bytes, then a few
// frames of every animation found. Input: atlas text, a NUL byte, skeleton
// JSON (the whole input is also tried as an armature file).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"
#include "engine/skeleton/SkeletonTracks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string input(reinterpret_cast<const char*>(bytes), size);
    std::size_t split = input.find('\0');
    std::string atlasText = split == std::string::npos ? "" : input.substr(0, split);
    std::string json = split == std::string::npos ? input : input.substr(split + 1);

    eng::ArmatureData::parse(input, "", "fuzz");
    auto data = eng::SkeletonReader::parse(json, eng::Atlas::parse(atlasText, "", "fuzz"), "fuzz");
    if (!data) return 0;
    eng::Skeleton skeleton(data.get());
    eng::SkeletonTracks state(data.get());
    int track = 0;
    for (const eng::AnimationData& anim : data->animations) {
        state.startAnimation(track % 3, anim.name, track % 2 == 0);
        state.queueAnimation(track % 3, anim.name, false, 0.05f);
        ++track;
    }
    for (float dt : {0.02f, 0.5f, 0.02f, 7.0f}) {
        state.update(dt);
        skeleton.resetPose();
        state.apply(skeleton);
        skeleton.updateWorldTransform(eng::AffineTransform::identity());
    }
    return 0;
}
