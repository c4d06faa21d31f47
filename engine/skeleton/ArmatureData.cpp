/*
 * Reads an armature file from JSON into bones, sprite sheets and animations with sorted key lists.
 * parse() checks the JSON syntax and hands the root to read(), whose helpers throw BadArmature at
 * the first value they cannot accept. parse() catches that, logs it and returns null, so a caller
 * gets either complete data or none.
 */
#include "engine/skeleton/ArmatureData.h"

#include <algorithm>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/DataLimits.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"

namespace eng {

using nlohmann::json;

namespace {

// Carries the reason for refusing a file from any depth of the reading code up to parse(), which
// adds the file name to the log line.
struct BadArmature {
    std::string why;
};

// An absent or null value gives the fallback, while a present value of the wrong type refuses the
// whole file.
template <class T>
T field(const json& o, const char* key, T fallback) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    bool ok;
    if constexpr (std::is_same_v<T, bool>)
        ok = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        ok = it->is_string();
    else if constexpr (std::is_same_v<T, int>)
        ok = it->is_number();
    else
        ok = isUsableNumber(*it);   // within +-10000000
    if (!ok) throw BadArmature{std::string("\"") + key + "\" has the wrong type"};
    // Whole numbers may be written with a fraction, which is cut off: 2.7 reads as 2. The clamp
    // keeps the conversion to int defined, so 5e12 becomes 1000000000.
    if constexpr (std::is_same_v<T, int>)
        return int(std::clamp(it->get<double>(), -1e9, 1e9));
    else
        return it->get<T>();
}

const json& list(const json& o, const char* key) {
    // Static because a reference to it is returned and must stay valid after the call.
    static const json empty = json::array();
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return empty;
    if (!it->is_array()) throw BadArmature{std::string("\"") + key + "\" is not a list"};
    return *it;
}

// Looking up a key in a JSON value that is not an object finds nothing, so without this check a
// stray number in a list would read as an entry made of defaults.
void requireObject(const json& j, const char* what) {
    if (!j.is_object()) throw BadArmature{std::string(what) + " is not an object"};
}

// Values the object leaves out come from neutral. Opacity is clamped to the range that
// Armature::poseBone() can store in a byte; display is taken as it is, since poseBone() hides an
// index outside the list.
ArmaturePose readPose(const json& o, const ArmaturePose& neutral) {
    ArmaturePose p;
    p.x = field(o, "x", neutral.x);
    p.y = field(o, "y", neutral.y);
    p.rotation = field(o, "rotation", neutral.rotation);
    p.scaleX = field(o, "scaleX", neutral.scaleX);
    p.scaleY = field(o, "scaleY", neutral.scaleY);
    p.opacity = std::clamp(field(o, "opacity", neutral.opacity), 0.0f, 255.0f);
    p.display = field(o, "display", neutral.display);
    return p;
}

// A count beyond what an armature may hold refuses the file.
void within(std::size_t count, std::size_t limit, const char* what) {
    if (count > limit)
        throw BadArmature{"more than the " + std::to_string(limit) + " " + what + " an armature may hold"};
}

// Fills data step by step, so after an exception it is half filled and must be discarded.
void read(ArmatureData& data, const json& root, const std::string& folder, const std::string& file) {
    requireObject(root, "the file");
    const json& boneList = list(root, "bones");
    const json& animationList = list(root, "animations");
    within(boneList.size(), limits::ARMATURE_BONES, "bones");
    within(animationList.size(), limits::ARMATURE_ANIMATIONS, "animations");
    std::size_t displays = 0, keyCount = 0;
    data.name = field<std::string>(root, "armature", "");
    if (data.name.empty()) throw BadArmature{"no armature name"};
    for (const json& sheet : list(root, "sheets")) {
        if (!sheet.is_string()) throw BadArmature{"a sheet name is not a string"};
        // The folder is put in front unchanged, so it must be empty or end in a slash.
        data.sheets.push_back(folder + sheet.get<std::string>());
    }
    for (const json& b : boneList) {
        requireObject(b, "a bone");
        ArmatureBoneData bone;
        bone.name = field<std::string>(b, "name", "");
        bone.rest = readPose(b, ArmaturePose{});
        // The total runs over all bones, so the limit holds for the armature as a whole: bones
        // with 3 and 4 displays count as 7. The keys below are counted the same way over all
        // animations.
        within(displays += list(b, "displays").size(), limits::ARMATURE_DISPLAYS, "displays");
        for (const json& d : list(b, "displays")) {
            if (!d.is_string()) throw BadArmature{"a display name is not a string"};
            bone.displays.push_back(d.get<std::string>());
        }
        data.bones.push_back(std::move(bone));
    }
    for (const json& a : animationList) {
        requireObject(a, "an animation");
        ArmatureAnimationData anim;
        anim.name = field<std::string>(a, "name", "");
        // An animation has at least one frame, even when the file says 0 or less; a negative speed
        // becomes 0.
        anim.frames = std::max(1, field(a, "frames", 1));
        anim.speed = std::max(0.0f, field(a, "speed", 1.0f));
        anim.loop = field(a, "loop", true);
        auto bones = a.find("bones");
        if (bones != a.end() && !bones->is_null()) {
            requireObject(*bones, "an animation's bones");
            for (auto& item : bones->items()) {
                const std::string& boneName = item.key();
                const json& keys = item.value();
                auto bone = std::find_if(data.bones.begin(), data.bones.end(),
                                         [&](const ArmatureBoneData& d) { return d.name == boneName; });
                // Keys for an unknown bone cost only those keys, not the file. They are skipped
                // before their type is checked or their number counted.
                if (bone == data.bones.end()) {
                    log("armature", "%s: keys of unknown bone \"%s\" skipped", file.c_str(), boneName.c_str());
                    continue;
                }
                if (!keys.is_array()) throw BadArmature{"keys of bone \"" + boneName + "\" are not a list"};
                within(keyCount += keys.size(), limits::ARMATURE_KEYS, "keys");
                ArmatureBoneTimeline t;
                // This is the bone's position in data.bones, the same index that Armature uses for
                // its sprites.
                t.bone = int(bone - data.bones.begin());
                // What a key leaves out is taken from ArmaturePose's defaults, except opacity and
                // display, which come from the bone's rest pose. For a bone resting at opacity 128
                // with display 1, a key that gives only a frame and x keeps 128 and 1.
                ArmaturePose neutral;
                neutral.opacity = bone->rest.opacity;
                neutral.display = bone->rest.display;
                for (const json& k : keys) {
                    requireObject(k, "a key");
                    t.keys.push_back(ArmatureKey{field(k, "frame", 0), readPose(k, neutral), field(k, "tween", true)});
                }
                // The file may list keys in any order. The stable sort leaves keys of the same
                // frame in the order they were written.
                std::stable_sort(t.keys.begin(), t.keys.end(),
                                 [](const ArmatureKey& x, const ArmatureKey& y) { return x.frame < y.frame; });
                // Empty lists are dropped, so each stored timeline has at least one key.
                if (!t.keys.empty()) anim.timelines.push_back(std::move(t));
            }
        }
        data.animations.push_back(std::move(anim));
    }
}

}   // namespace

std::shared_ptr<ArmatureData> ArmatureData::parse(const std::string& text, const std::string& folder,
                                                  const std::string& fileNameForLog) {
    json root;
    std::string place, why;
    if (!parseJsonDocument(text, root, place, why)) {
        log("armature", "%s:%s: not valid JSON (%s); ignored", fileNameForLog.c_str(), place.c_str(), why.c_str());
        return nullptr;
    }
    auto data = std::make_shared<ArmatureData>();
    try {
        read(*data, root, folder, fileNameForLog);
    } catch (const BadArmature& e) {
        log("armature", "%s: %s; ignored", fileNameForLog.c_str(), e.why.c_str());
        return nullptr;
    } catch (const json::exception& e) {
        log("armature", "%s: %s; ignored", fileNameForLog.c_str(), e.what());
        return nullptr;
    }
    return data;
}

// Returns an index into animations, or -1 when the name is unknown; of equal names the first one
// is found.
int ArmatureData::findAnimation(const std::string& name) const {
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return int(i);
    return -1;
}

}   // namespace eng
