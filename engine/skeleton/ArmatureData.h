#pragma once
// The UI editor's frame-based armature (docs/formats.md "Armatures"): bones
// showing sprite frames, animated by per-frame keys.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct ArmaturePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;   // rotation clockwise
    int display = 0;   // index into the bone's displays; -1 shows nothing
};

struct ArmatureBoneData {
    std::string name;
    ArmaturePose rest;
    std::vector<std::string> displays;   // sprite-frame names
};

struct ArmatureKey {
    int frame = 0;
    ArmaturePose pose;   // offsets: x, y, rotation added, scale multiplied; opacity, display replace
    bool tween = true;
};

struct ArmatureBoneTimeline {
    int bone = 0;
    std::vector<ArmatureKey> keys;   // in rising frame
};

struct ArmatureAnimationData {
    std::string name;
    int frames = 1;
    float speed = 1;
    bool loop = true;
    std::vector<ArmatureBoneTimeline> timelines;
};

struct ArmatureData {
    static constexpr float FRAMES_PER_SECOND = 60;   // at speed 1

    std::string name;
    std::vector<std::string> sheets;   // sprite-sheet files, as FileUtils names them
    std::vector<ArmatureBoneData> bones;
    std::vector<ArmatureAnimationData> animations;

    // Null and a log line when the text is broken; sheets are resolved
    // against folder (with a trailing slash, or empty).
    static std::shared_ptr<ArmatureData> parse(const std::string& json, const std::string& folder,
                                               const std::string& fileNameForLog);
    int findAnimation(const std::string& name) const;   // -1 when unknown
};

}   // namespace eng
