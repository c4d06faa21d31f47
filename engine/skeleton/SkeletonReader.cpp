/*
 * Turns skeleton JSON into a SkeletonData, with names resolved to indices and times to whole
 * microseconds. readFiles() loads the text and the atlas and hands both to parse(), which runs a
 * Reader over the document in dependency order: bones, slots, skins, events, animations, bounds.
 * Malformed values and exceeded limits throw BadSkeleton, which refuses the whole skeleton;
 * references to unknown slots, attachments, events or animated bones are logged and skipped. Small
 * helpers fetch typed members and treat an absent member and a null one alike.
 */
#include "engine/skeleton/SkeletonReader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/DataLimits.h"
#include "engine/core/FileUtils.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

using nlohmann::json;

namespace {

// Thrown inside the reader only; parse() turns it into a log line.
struct BadSkeleton {
    std::string why;
};

// Caps a key at 1e12 microseconds, far inside int64_t, so sums and comparisons of times have room
// to spare.
constexpr double MAX_SECONDS = 1e6;

// Whole microseconds make key times compare exactly. 1.5 gives 1500000, and a negative time lands
// on 0.
int64_t toMicroseconds(double seconds) {
    return std::llround(std::clamp(seconds, 0.0, MAX_SECONDS) * 1e6);
}

float number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    // Checked before the cast to float, so an oversized value refuses the file instead of turning
    // into a useless coordinate.
    if (!isUsableNumber(*it)) throw BadSkeleton{std::string("\"") + key + "\" is not a number within +-10000000"};
    return float(it->get<double>());
}

// Unlike number(), an out-of-range value is clamped, not refused: 1e12 gives 2147483647. The clamp
// has to come before the cast, because converting a double that int can't hold is undefined.
// Fractions are cut toward zero, so 3.9 gives 3.
int integer(const json& object, const char* key, int fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw BadSkeleton{std::string("\"") + key + "\" is not a number"};
    return int(std::clamp(it->get<double>(), -2147483648.0, 2147483647.0));
}

// Absent, null and "" all come back as an empty string; callers that must tell them apart have to
// look at the object themselves.
std::string text(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    if (!it->is_string()) throw BadSkeleton{std::string("\"") + key + "\" is not a string"};
    return it->get<std::string>();
}

// Returns a reference, either into the document or to one of two static empties, so no branch
// hands out a temporary. The caller can loop over an absent section without a check, but must keep
// the document alive while it uses the result.
const json& member(const json& object, const char* key, json::value_t type) {
    static const json emptyObject = json::object(), emptyArray = json::array();
    auto it = object.find(key);
    const json& fallback = type == json::value_t::array ? emptyArray : emptyObject;
    if (it == object.end() || it->is_null()) return fallback;
    if (it->type() != type) throw BadSkeleton{std::string("\"") + key + "\" has the wrong type"};
    return *it;
}

const json& objectMember(const json& o, const char* key) {
    return member(o, key, json::value_t::object);
}
const json& arrayMember(const json& o, const char* key) {
    return member(o, key, json::value_t::array);
}

void requireObject(const json& j, const char* what) {
    if (!j.is_object()) throw BadSkeleton{std::string(what) + " is not an object"};
}

RgbaF parseColor(const std::string& hex) {
    // Both tests come first so that stoi below meets nothing but two hex digits and can't throw.
    // "FF800000" gives red 1, green 128/255 or about 0.502, blue 0 and alpha 0.
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw BadSkeleton{"colour \"" + hex + "\" is not RRGGBBAA"};
    auto channel = [&](int i) { return float(std::stoi(hex.substr(i * 2, 2), nullptr, 16)) / 255.0f; };
    return RgbaF{channel(0), channel(1), channel(2), channel(3)};
}

// An absent, null or empty colour gives a default-constructed RgbaF; anything else has to parse or
// the file is refused.
RgbaF colorMember(const json& o, const char* key) {
    std::string hex = text(o, key);
    return hex.empty() ? RgbaF{} : parseColor(hex);
}

// Any other "curve" value, whether another string, a number or a list, counts as not stepped and
// raises no error.
bool isStepped(const json& key) {
    auto it = key.find("curve");
    return it != key.end() && it->is_string() && *it == "stepped";
}

// Fills the SkeletonData it is given, for one document. After a throw that data is half built and
// must be dropped, as parse() does. The members below data_ and file_ are scratch state that later
// sections need from earlier ones.
class Reader {
public:
    Reader(SkeletonData& data, const std::string& file) : data_(data), file_(file) {}

    void read(const json& root) {
        requireObject(root, "the file");
        const json& bones = arrayMember(root, "bones");
        const json& slots = arrayMember(root, "slots");
        const json& animations = objectMember(root, "animations");
        // Section sizes are tested before anything is built, so an oversized file is refused
        // early. Attachments and keys are nested deeper and are counted while reading.
        within(bones.size(), limits::SKELETON_BONES, "bones");
        within(slots.size(), limits::SKELETON_SLOTS, "slots");
        within(animations.size(), limits::SKELETON_ANIMATIONS, "animations");
        // The order matters: slots look up bones, skins look up slots, and animations look up
        // bones, slots, attachments and event defaults. Bounds come last because they pose the
        // finished set-up.
        readBones(bones);
        readSlots(slots);
        readSkins(objectMember(root, "skins"));
        readEventDefaults(objectMember(root, "events"));
        for (auto& [name, anim] : animations.items()) readAnimation(name, anim);
        computeSetupBounds();
    }

private:
    // A count beyond what a skeleton may hold refuses the file.
    static void within(std::size_t count, std::size_t limit, const char* what) {
        if (count > limit) {
            throw BadSkeleton{"more than the " + std::to_string(limit) + " " + what + " a skeleton may hold"};
        }
    }
    // Keys of every timeline and event of every animation, counted as they are read.
    void countKeys(std::size_t keys) { within(keys_ += keys, limits::SKELETON_KEYS, "animation keys"); }

    // For content the reader can do without: it logs and the caller moves on. Content that is
    // malformed throws BadSkeleton instead.
    void skip(const std::string& what) { log("skeleton", "%s: %s skipped", file_.c_str(), what.c_str()); }

    void readBones(const json& bones) {
        for (const json& b : bones) {
            requireObject(b, "a bone");
            BoneData bone;
            bone.name = text(b, "name");
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                // The list holds just the bones read so far, so a parent has to be listed before
                // its children. That rules out cycles, since a bone naming itself or a later one
                // is not found, and it lets a single forward pass over the bones meet parents
                // first.
                bone.parent = data_.findBone(parent);
                if (bone.parent < 0)
                    throw BadSkeleton{"bone \"" + bone.name + "\": parent \"" + parent + "\" unknown or later"};
            }
            bone.x = number(b, "x", 0);
            bone.y = number(b, "y", 0);
            bone.rotation = number(b, "rotation", 0);
            // Scale falls back to 1 where the other values fall back to 0, so a bone that leaves
            // it out keeps its size.
            bone.scaleX = number(b, "scaleX", 1);
            bone.scaleY = number(b, "scaleY", 1);
            bone.length = number(b, "length", 0);
            data_.bones.push_back(std::move(bone));
        }
    }

    void readSlots(const json& slots) {
        for (const json& s : slots) {
            requireObject(s, "a slot");
            SlotData slot;
            slot.name = text(s, "name");
            std::string bone = text(s, "bone");
            slot.bone = data_.findBone(bone);
            // An unknown bone refuses the file here, while animations merely skip one: a slot
            // can't be placed without its bone.
            if (slot.bone < 0) throw BadSkeleton{"slot \"" + slot.name + "\": bone \"" + bone + "\" unknown"};
            slot.color = colorMember(s, "color");
            std::string blend = text(s, "blend");
            // Unknown blend names fall back to NORMAL without a log line.
            slot.blend = blend == "additive" ? SlotBlend::ADDITIVE : SlotBlend::NORMAL;
            // Attachments aren't read yet, so the name is parked here and resolved at the end of
            // readSkins(). One entry is pushed per slot, empty names included, which keeps this
            // list parallel to data_.slots.
            setupAttachments_.push_back(text(s, "attachment"));
            data_.slots.push_back(std::move(slot));
        }
    }

    void readSkins(const json& skins) {
        for (auto& [skinName, skin] : skins.items()) {
            // Skins with other names are passed over without a log line.
            if (skinName != "default") continue;
            requireObject(skin, "the default skin");
            for (auto& [slotName, attachments] : skin.items()) {
                int slot = data_.findSlot(slotName);
                if (slot < 0) {
                    skip("skin entry for unknown slot \"" + slotName + "\"");
                    continue;
                }
                requireObject(attachments, "a skin slot");
                for (auto& [name, a] : attachments.items()) readAttachment(data_.slots[slot], name, a);
            }
        }
        // Runs even when the file has no skins, so each slot gets its index or -1 for nothing
        // shown. It must follow the loop above, which fills the attachment lists being searched.
        for (std::size_t i = 0; i < data_.slots.size(); ++i) {
            const std::string& name = setupAttachments_[i];
            SlotData& slot = data_.slots[i];
            slot.attachment = name.empty() ? -1 : slot.findAttachment(name);
            if (!name.empty() && slot.attachment < 0)
                skip("set-up attachment \"" + name + "\" of slot \"" + slot.name + "\"");
        }
    }

    // Works out the four corners in the bone's space once, at load, so that drawing needs just the
    // bone's world transform. An attachment whose region isn't in the atlas is still stored:
    // animations can then refer to it by name without being skipped.
    void readAttachment(SlotData& slot, const std::string& name, const json& a) {
        requireObject(a, "an attachment");
        std::string type = text(a, "type");
        // A missing type means "region". Other types return here, before the count below, so they
        // don't use up the attachment limit.
        if (!type.empty() && type != "region") {
            skip("attachment \"" + name + "\" of type \"" + type + "\"");
            return;
        }
        within(++attachments_, limits::SKELETON_ATTACHMENTS, "attachments");
        RegionAttachment att;
        att.name = name;
        std::string path = text(a, "path");
        if (path.empty()) path = name;
        att.region = data_.atlas ? data_.atlas->findRegion(path) : nullptr;
        if (!att.region)
            log("skeleton", "%s: region \"%s\" not in the atlas; it draws nothing", file_.c_str(), path.c_str());
        // The size in the JSON wins; without one, the picture's original size is used, or 0 when
        // there is no region.
        float origW = att.region ? att.region->origWidth : 0, origH = att.region ? att.region->origHeight : 0;
        float width = number(a, "width", origW), height = number(a, "height", origH);
        float x = number(a, "x", 0), y = number(a, "y", 0), rotation = number(a, "rotation", 0);
        float scaleX = number(a, "scaleX", 1), scaleY = number(a, "scaleY", 1);
        // The packed part of the picture inside the attachment's rectangle.
        float sx = origW > 0 ? width / origW : 1, sy = origH > 0 ? height / origH : 1;
        // Offsets and packed sizes are in pixels of the original picture, hence the scaling. With
        // an original width of 100, a width of 200, offsetX 10 and a packed width of 60, sx is 2,
        // left is -100 + 20 = -80 and right is -80 + 120 = 40. Without a region the full rectangle
        // centred on the origin is used.
        float left = -width / 2 + (att.region ? att.region->offsetX * sx : 0);
        float bottom = -height / 2 + (att.region ? att.region->offsetY * sy : 0);
        float right = att.region ? left + att.region->width * sx : width / 2;
        float top = att.region ? bottom + att.region->height * sy : height / 2;
        float r = rotation * 3.14159265358979f / 180, c = std::cos(r), s = std::sin(r);
        // Corner order is bottom left, bottom right, top left, top right. Whatever reads
        // att.corners has to count on this order.
        const Vec2 local[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
        for (int i = 0; i < 4; ++i) {
            float px = local[i].x * scaleX, py = local[i].y * scaleY;
            // Scale, then rotate, then move. With scaleX 2, rotation 90 and x 5, the point (10, 0)
            // becomes (20, 0), then (0, 20), then (5, 20).
            att.corners[i] = Vec2(x + c * px - s * py, y + s * px + c * py);
        }
        slot.attachments.push_back(std::move(att));
    }

    // The defaults stay in the reader, not in the data: readAnimation() copies them into each key,
    // so a played event needs no lookup.
    void readEventDefaults(const json& events) {
        for (auto& [name, e] : events.items()) {
            requireObject(e, "an event");
            SkeletonEvent event;
            event.name = name;
            event.intValue = integer(e, "int", 0);
            event.floatValue = number(e, "float", 0);
            event.stringValue = text(e, "string");
            eventDefaults_[name] = event;
        }
    }

    // Reads one timeline, sorted by time. A count of 4 means a colour key, which takes "color" and
    // ignores fields and neutral, so these may be null. Otherwise both need count entries, and
    // neutral fills in what a key leaves out: a scale key with just "x": 2 becomes (2, 1).
    std::vector<TimelineKey> readKeys(const json& keys, int count, const char* const* fields, const float* neutral) {
        countKeys(keys.size());
        std::vector<TimelineKey> out;
        for (const json& k : keys) {
            requireObject(k, "a key");
            TimelineKey key;
            key.time = toMicroseconds(number(k, "time", 0));
            key.stepped = isStepped(k);
            if (count == 4) {
                RgbaF c = colorMember(k, "color");
                key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
            } else {
                for (int i = 0; i < count; ++i) key.value[i] = number(k, fields[i], neutral[i]);
            }
            out.push_back(key);
        }
        // Files may list keys in any order. The stable sort keeps keys of equal time in file
        // order, and extend() relies on the last key being the latest.
        std::stable_sort(out.begin(), out.end(),
                         [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
        return out;
    }

    // Builds one animation from its bone, slot and event sections. Its duration isn't read from
    // the file: it grows to the latest key or event that is kept.
    void readAnimation(const std::string& name, const json& a) {
        requireObject(a, "an animation");
        AnimationData anim;
        anim.name = name;
        static const char* const ANGLE[] = {"angle"};
        static const char* const XY[] = {"x", "y"};
        static const float ZERO[] = {0, 0}, ONE[] = {1, 1};
        for (auto& [boneName, timelines] : objectMember(a, "bones").items()) {
            int bone = data_.findBone(boneName);
            if (bone < 0) {
                skip("animation \"" + name + "\": unknown bone \"" + boneName + "\"");
                continue;
            }
            requireObject(timelines, "a bone's timelines");
            for (auto& [type, keys] : timelines.items()) {
                // Tested before the type is looked at, so even a timeline of an unknown type
                // refuses the file when it isn't a list.
                if (!keys.is_array()) throw BadSkeleton{"timeline \"" + type + "\" is not a list"};
                BoneTimeline t;
                t.bone = bone;
                if (type == "rotate") {
                    t.property = BoneProperty::ROTATE;
                    t.keys = readKeys(keys, 1, ANGLE, ZERO);
                } else if (type == "translate") {
                    t.property = BoneProperty::TRANSLATE;
                    t.keys = readKeys(keys, 2, XY, ZERO);
                } else if (type == "scale") {
                    t.property = BoneProperty::SCALE;
                    t.keys = readKeys(keys, 2, XY, ONE);
                } else {
                    skip("animation \"" + name + "\": bone timeline \"" + type + "\"");
                    continue;
                }
                // Must come before the move below, which leaves t.keys emptied. Timelines without
                // keys are dropped, so a stored one has at least one key.
                extend(anim, t.keys);
                if (!t.keys.empty()) anim.boneTimelines.push_back(std::move(t));
            }
        }
        for (auto& [slotName, timelines] : objectMember(a, "slots").items()) {
            int slot = data_.findSlot(slotName);
            if (slot < 0) {
                skip("animation \"" + name + "\": unknown slot \"" + slotName + "\"");
                continue;
            }
            requireObject(timelines, "a slot's timelines");
            for (auto& [type, keys] : timelines.items()) {
                if (!keys.is_array()) throw BadSkeleton{"timeline \"" + type + "\" is not a list"};
                if (type == "color") {
                    ColorTimeline t{slot, readKeys(keys, 4, nullptr, nullptr)};
                    extend(anim, t.keys);
                    if (!t.keys.empty()) anim.colorTimelines.push_back(std::move(t));
                } else if (type == "attachment") {
                    readAttachmentTimeline(anim, slot, keys);
                } else {
                    skip("animation \"" + name + "\": slot timeline \"" + type + "\"");
                }
            }
        }
        const json& events = arrayMember(a, "events");
        // Counts the whole list up front, so events skipped below still use up the key limit.
        countKeys(events.size());
        for (const json& e : events) {
            requireObject(e, "an event key");
            std::string eventName = text(e, "name");
            auto def = eventDefaults_.find(eventName);
            if (def == eventDefaults_.end()) {
                skip("animation \"" + name + "\": unknown event \"" + eventName + "\"");
                continue;
            }
            // Starts as a copy of the defaults; each value the key lists then replaces its own.
            // With defaults int 3 and float 0.5, a key listing just "int": 7 ends as 7 and 0.5.
            EventKey key{toMicroseconds(number(e, "time", 0)), def->second};
            key.event.intValue = integer(e, "int", key.event.intValue);
            key.event.floatValue = number(e, "float", key.event.floatValue);
            // The other two fall back to the default by themselves, but text() gives "" for an
            // absent member, which would wipe the default string.
            if (e.contains("string")) key.event.stringValue = text(e, "string");
            // Derived from the clamped, rounded key time and not from the JSON, so listeners see
            // the moment at which the event fires.
            key.event.time = float(double(key.time) / 1e6);
            // An event past the last timeline key lengthens the animation, so it is reached before
            // the end.
            anim.duration = std::max(anim.duration, key.time);
            anim.events.push_back(std::move(key));
        }
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        data_.animations.push_back(std::move(anim));
    }

    // Needs the slot's attachments already read, since it stores indices into that list. A key
    // without a name stores -1, which shows nothing from then on; a key naming an unknown
    // attachment is dropped and doesn't lengthen the animation.
    void readAttachmentTimeline(AnimationData& anim, int slot, const json& keys) {
        AttachmentTimeline t;
        t.slot = slot;
        const SlotData& slotData = data_.slots[slot];
        countKeys(keys.size());
        for (const json& k : keys) {
            requireObject(k, "a key");
            AttachmentKey key{toMicroseconds(number(k, "time", 0)), -1};
            std::string att = text(k, "name");
            if (!att.empty()) {
                key.attachment = slotData.findAttachment(att);
                if (key.attachment < 0) {
                    skip("animation \"" + anim.name + "\": key of unknown attachment \"" + att + "\"");
                    continue;
                }
            }
            // Taken key by key because the list isn't sorted until the loop is done.
            anim.duration = std::max(anim.duration, key.time);
            t.keys.push_back(key);
        }
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const AttachmentKey& x, const AttachmentKey& y) { return x.time < y.time; });
        if (!t.keys.empty()) anim.attachmentTimelines.push_back(std::move(t));
    }

    static void extend(AnimationData& anim, const std::vector<TimelineKey>& keys) {
        if (!keys.empty()) anim.duration = std::max(anim.duration, keys.back().time);
    }

    // Poses a temporary skeleton in its set-up state and takes the box around the corners of each
    // shown attachment that has a region. The result is an empty rectangle at the origin when
    // nothing is drawn.
    void computeSetupBounds() {
        Skeleton pose(&data_);
        // The bones' world transforms read below are worked out by this call; identity puts the
        // box in the skeleton's own space.
        pose.updateWorldTransform(AffineTransform::identity());
        bool any = false;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (const Slot& slot : pose.getSlots()) {
            if (slot.attachment < 0) continue;
            const RegionAttachment& att = slot.data->attachments[slot.attachment];
            if (!att.region) continue;
            const AffineTransform& world = pose.getBones()[slot.data->bone].world;
            for (const Vec2& corner : att.corners) {
                Vec2 p = world.apply(corner);
                // The first corner seeds both ends. Starting from the zeros would pull the origin
                // into the box, so corners from 10 to 20 would give 0 to 20.
                if (!any) minX = maxX = p.x, minY = maxY = p.y, any = true;
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
        data_.setupBounds = Rect(minX, minY, maxX - minX, maxY - minY);
    }

    SkeletonData& data_;
    std::string file_;
    // Set-up attachment names, index for index with data_.slots.
    std::vector<std::string> setupAttachments_;
    std::unordered_map<std::string, SkeletonEvent> eventDefaults_;
    std::size_t attachments_ = 0, keys_ = 0;
};

// Each failure is logged here and gives "", which the caller takes as the sign to stop. An empty
// file ends up the same way, without a log line from here.
std::string readWholeFile(const std::string& file, const char* what) {
    FileUtils& files = FileUtils::getInstance();
    if (file.empty()) {
        log("skeleton", "a %s without a file name: an empty one stands in", what);
        return "";
    }
    std::string text, fault;
    if (!files.readDataFile(file, limits::TEXT_FILE_BYTES, text, fault)) {
        log("skeleton", "%s: %s file %s", file.c_str(), what, fault.c_str());
        return "";
    }
    return text;
}

}   // namespace

// Both throwing paths below release the half-filled data together with the atlas it took over, so
// the caller gets a complete skeleton or null.
std::shared_ptr<SkeletonData> SkeletonReader::parse(const std::string& text, std::unique_ptr<Atlas> atlas,
                                                    const std::string& fileNameForLog) {
    json root;
    std::string place, why;
    if (!parseJsonDocument(text, root, place, why)) {
        log("skeleton", "%s:%s: not valid JSON (%s); skeleton ignored", fileNameForLog.c_str(), place.c_str(),
            why.c_str());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    // Has to happen before read(), which looks up each attachment's region in this atlas.
    data->atlas = std::move(atlas);
    try {
        Reader(*data, fileNameForLog).read(root);
    } catch (const BadSkeleton& e) {
        log("skeleton", "%s: %s; skeleton ignored", fileNameForLog.c_str(), e.why.c_str());
        return nullptr;
    } catch (const json::exception& e) {
        log("skeleton", "%s: %s; skeleton ignored", fileNameForLog.c_str(), e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonReader::readFiles(const std::string& jsonFile, const std::string& atlasFile) {
    std::string text = readWholeFile(jsonFile, "skeleton");
    // Returns before the atlas is touched, so no atlas is loaded for a skeleton that can't be
    // read.
    if (text.empty()) return nullptr;
    std::unique_ptr<Atlas> atlas = Atlas::createFromFile(atlasFile);
    // A missing atlas isn't fatal: bones, animations and events still work.
    if (!atlas) log("skeleton", "%s: no atlas; attachments draw nothing", jsonFile.c_str());
    return parse(text, std::move(atlas), jsonFile);
}

}   // namespace eng
