/*
 * Checks a tree of game data and lists what is wrong with it as sentences. check() points the
 * engine's file lookup at the tree and runs the checks in turn; they report through problem() and
 * carry on, so one run can find many problems. The manifest and the tables name the things needed,
 * and the require methods look them up. Parsed sheets and skeletons are kept by path, failed ones
 * too, so their users get an empty or null result without a second parse. uses_ gathers what was
 * asked of the skeletons.
 */
#include "tools/checkers/AssetChecker.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/FileUtils.h"
#include "engine/core/PropertyList.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"
#include "engine/ui/LayoutReader.h"
#include "src/data/CVSRow.h"
#include "tools/checkers/GlyphChecker.h"

namespace fs = std::filesystem;

namespace {

const char* const START_SHEETS[] = {"UI/Icon/icon.plist", "UI/ShopIcon/shopIcon.plist", "StageIcon/stage.plist"};
const char* const HERO_ANIMATIONS[] = {"Walk", "Atk1", "Atk2", "Die", "Live", "Since", "Sprint", "Win", "Wait"};
const char* const MONSTER_ANIMATIONS[] = {"Wait", "Atk1", "Die", "Walk", "Atk2"};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// just as an empty file does, so callers make sure first that it exists.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A cell that is absent or holds no number counts as 0, so a short row asks for names such as
// 0.png; "12abc" counts as 12.
int cellInt(const std::vector<std::string>& row, size_t k) {
    return k < row.size() ? std::atoi(row[k].c_str()) : 0;
}

std::string cellText(const std::vector<std::string>& row, size_t k) {
    if (k >= row.size()) return {};
    std::string s = row[k];
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

}   // namespace

AssetChecker::AssetChecker(fs::path root) : root_(std::move(root)) {}

std::vector<std::string> AssetChecker::check() {
    problems_.clear();
    reported_.clear();
    uses_.clear();
    // The engine's readers look names up as the game does: in this tree only.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // FileUtils is one instance for the whole process, so its paths are kept here and put back
    // after the last check.
    const std::vector<std::string> searchPaths = files.getSearchPaths();
    files.setSearchPaths({root_.string()});
    checkManifest();
    checkTables();
    checkLayouts();
    for (const std::string& p : GlyphChecker(root_).check()) problem(p);
    checkTexts();
    checkLanes();
    files.setSearchPaths(searchPaths);
    return problems_;
}

void AssetChecker::problem(const std::string& text) {
    // insert tells whether the text is new, so the list keeps the order of finding without
    // repeats. The reason is part of the text: one absent frame wanted by two rows gives two
    // entries.
    if (reported_.insert(text).second) problems_.push_back(text);
}

bool AssetChecker::requireFile(const std::string& rel, const std::string& why) {
    if (fs::is_regular_file(root_ / rel)) return true;
    problem("missing file " + rel + " (" + why + ")");
    return false;
}

// Never returns null: a sheet that is absent or unreadable gives an empty set, so callers can
// search it straight away. That empty set is stored too, so the sheet itself is reported once and
// later callers just find their frames lacking.
const std::set<std::string>* AssetChecker::sheetFrames(const std::string& plistRel, const std::string& why) {
    auto it = sheets_.find(plistRel);
    if (it == sheets_.end()) {
        std::set<std::string> frames;
        if (requireFile(plistRel, why)) {
            std::string error;
            const auto sheet = eng::parsePropertyList(readFile(root_ / plistRel), error);
            const eng::PlistValue* listed = sheet ? sheet->find("frames") : nullptr;
            const std::string full = (root_ / plistRel).string();
            // A well-formed property list can still be refused by the engine's own rules, so the
            // sheet is really loaded as a second test.
            eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
            if (!listed || listed->kind != eng::PlistValue::Kind::DICT) {
                problem("unreadable sprite sheet " + plistRel + (error.empty() ? "" : " (" + error + ")"));
            } else if (!cache.addSheet(full)) {
                problem("sprite sheet " + plistRel + " is refused by the engine");
            } else {
                // Taken out again under the same full path: the frames would otherwise stay in the
                // shared cache, and names repeat between sheets, as 0.png and 1.png do in the map
                // backgrounds.
                cache.removeSheet(full);
                for (const auto& entry : listed->dict) frames.insert(entry.first);
                const eng::PlistValue* meta = sheet->find("metadata");
                const eng::PlistValue* texture = meta ? meta->find("textureFileName") : nullptr;
                if (texture && texture->kind == eng::PlistValue::Kind::STRING) {
                    // The texture name is relative to the sheet's folder: BackGround/map1.plist
                    // naming map1.png needs BackGround/map1.png. A sheet that names none is not
                    // asked for one.
                    requireFile((fs::path(plistRel).parent_path() / texture->text).generic_string(),
                                "texture of " + plistRel);
                }
            }
        }
        it = sheets_.emplace(plistRel, std::move(frames)).first;
    }
    return &it->second;
}

void AssetChecker::requireStartFrame(const std::string& frame, const std::string& why) {
    for (const char* sheet : START_SHEETS) {
        if (sheetFrames(sheet, "sheet loaded at start")->count(frame)) return;
    }
    problem("missing sprite frame " + frame + " (" + why + ")");
}

// Returns null when the skeleton itself cannot be read; problems of its atlas are reported but do
// not make it null. The result is kept under the skeleton's path alone, so the atlas of the first
// call is the one examined.
const AssetChecker::Skeleton* AssetChecker::requireSkeleton(const std::string& skeletonRel, const std::string& atlasRel,
                                                            const std::string& why) {
    auto it = skeletons_.find(skeletonRel);
    if (it != skeletons_.end()) return it->second.loaded ? &it->second : nullptr;
    Skeleton sk;
    std::unique_ptr<eng::Atlas> atlas;
    if (requireFile(atlasRel, why)) {
        const fs::path folder = fs::path(atlasRel).parent_path();
        atlas = eng::Atlas::parse(readFile(root_ / atlasRel), (root_ / folder).string() + "/", atlasRel);
        if (!atlas) {
            problem("unreadable atlas " + atlasRel);
        } else if (atlas->getPages().empty()) {
            problem("empty atlas " + atlasRel);
        } else {
            for (const eng::AtlasPage& page : atlas->getPages()) {
                const fs::path image = fs::path(page.imagePath).lexically_normal();
                if (!fs::is_regular_file(image)) {
                    problem("missing file " + image.lexically_relative(root_).generic_string() + " (page of " +
                            atlasRel + ")");
                }
            }
        }
    }
    if (requireFile(skeletonRel, why)) {
        // Noted before std::move on the next line empties atlas. Without it, an atlas that could
        // not be read would add a problem for each attachment on top of its own.
        const bool withAtlas = atlas != nullptr;
        const auto data = eng::SkeletonReader::parse(readFile(root_ / skeletonRel), std::move(atlas), skeletonRel);
        if (!data) {
            problem("unreadable skeleton " + skeletonRel);
        } else {
            sk.loaded = true;
            for (const eng::AnimationData& animation : data->animations) {
                sk.animations.insert(animation.name);
                for (const eng::EventKey& key : animation.events) sk.events[animation.name].insert(key.event.name);
            }
            for (const eng::SlotData& slot : data->slots) {
                for (const eng::RegionAttachment& attachment : slot.attachments) {
                    if (withAtlas && !attachment.region) {
                        problem("atlas " + atlasRel + " lacks region " + attachment.name + " of " + skeletonRel);
                    }
                }
            }
        }
    }
    it = skeletons_.emplace(skeletonRel, std::move(sk)).first;
    return it->second.loaded ? &it->second : nullptr;
}

void AssetChecker::requireAnimations(const std::string& skeletonRel, const std::string& atlasRel,
                                     const std::set<std::string>& names, const std::string& why) {
    // The use is noted before anything is loaded, so a skeleton that turns out broken is listed
    // too. Names add up over the calls, while the atlas is that of the latest call.
    auto& use = uses_[skeletonRel];
    use.skeleton = skeletonRel;
    use.atlas = atlasRel;
    use.animations.insert(names.begin(), names.end());
    const Skeleton* sk = requireSkeleton(skeletonRel, atlasRel, why);
    if (!sk) return;
    for (const auto& n : names) {
        if (!sk->animations.count(n)) problem("skeleton " + skeletonRel + " lacks animation " + n + " (" + why + ")");
    }
}

// Loads nothing itself: it looks into a skeleton that requireAnimations has read before. So in the
// manifest the skeleton line has to stand above its event lines, and checkTables calls element()
// first.
void AssetChecker::requireEvents(const std::string& skeletonRel, const std::string& anim,
                                 const std::vector<std::string>& events, const std::string& why) {
    auto use = uses_.find(skeletonRel);
    if (use != uses_.end()) use->second.events[anim].insert(events.begin(), events.end());
    auto it = skeletons_.find(skeletonRel);
    if (it == skeletons_.end() || !it->second.loaded) return;   // already reported
    // An animation without events gives an empty set here, so each of the wanted events is
    // reported.
    const auto& fired = it->second.events[anim];
    for (const auto& e : events) {
        if (!fired.count(e)) {
            problem("animation " + anim + " of " + skeletonRel + " lacks event " + e + " (" + why + ")");
        }
    }
}

void AssetChecker::requireArmature(const std::string& rel, const std::vector<std::string>& anims,
                                   const std::string& why) {
    if (!requireFile(rel, why)) return;
    // sheetFrames looks names up from the root, so parse is given the armature's folder:
    // M/a.ExportJson passes "M/". A file at the top passes an empty string, as a lone "/" would
    // make the paths absolute.
    const std::string folder = fs::path(rel).parent_path().generic_string();
    const auto data = eng::ArmatureData::parse(readFile(root_ / rel), folder.empty() ? "" : folder + "/", rel);
    if (!data) {
        problem("unreadable armature " + rel);
        return;
    }
    std::set<std::string> frames;
    for (const std::string& sheet : data->sheets) {
        auto* f = sheetFrames(sheet, "sheet of " + rel);
        frames.insert(f->begin(), f->end());
    }
    for (const eng::ArmatureBoneData& bone : data->bones) {
        for (const std::string& display : bone.displays) {
            if (!frames.count(display)) problem("armature " + rel + " shows missing frame " + display);
        }
    }
    std::set<std::string> names;
    for (const eng::ArmatureAnimationData& animation : data->animations) names.insert(animation.name);
    if (names.empty()) problem("armature " + rel + " has no animation (" + why + ")");
    for (const auto& a : anims) {
        if (!names.count(a)) problem("armature " + rel + " lacks animation " + a);
    }
}

// A line is a kind followed by its arguments, split at blanks. A sheet, skeleton, event, armature
// or widget line with too few arguments falls through to the last branch and is reported as
// unknown: "skeleton a.json" lacks the atlas.
void AssetChecker::checkManifest() {
    const std::string manifest = "manifest/fixed-names.txt";
    if (!requireFile(manifest, "the list of names the code uses")) return;
    std::istringstream in(readFile(root_ / manifest));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::string why = manifest + ":" + std::to_string(lineNo);
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::vector<std::string> args;
        // A file name may contain blanks, so the rest of the line is taken whole instead of split;
        // blanks at its end count as part of the name.
        if (kind == "file") {
            std::string rest;
            std::getline(words, rest);
            rest.erase(0, rest.find_first_not_of(' '));
            requireFile(rest, why);
            continue;
        }
        for (std::string w; words >> w;) args.push_back(w);
        if (kind == "sheet" && !args.empty()) {
            auto* frames = sheetFrames(args[0], why);
            for (size_t k = 1; k < args.size(); ++k) {
                if (!frames->count(args[k]))
                    problem("sprite sheet " + args[0] + " lacks frame " + args[k] + " (" + why + ")");
            }
        } else if (kind == "frame") {
            for (const auto& f : args) requireStartFrame(f, why);
        } else if (kind == "skeleton" && args.size() >= 2) {
            requireAnimations(args[0], args[1], std::set<std::string>(args.begin() + 2, args.end()), why);
        } else if (kind == "event" && args.size() >= 3) {
            requireEvents(args[0], args[1], std::vector<std::string>(args.begin() + 2, args.end()), why);
        } else if (kind == "armature" && !args.empty()) {
            requireArmature(args[0], std::vector<std::string>(args.begin() + 1, args.end()), why);
        } else if (kind == "widget" && args.size() >= 2) {
            if (!fs::exists(root_ / args[0])) continue;   // the screen's layout is not written yet
            std::string text = readFile(root_ / args[0]);
            for (size_t k = 1; k < args.size(); ++k) {
                // A search in the raw text, quotes included: Btn is not satisfied by "BtnClose",
                // though any string of exactly that text will do.
                if (text.find("\"" + args[k] + "\"") == std::string::npos) {
                    problem("layout " + args[0] + " lacks widget " + args[k] + " (" + why + ")");
                }
            }
        } else {
            problem("unknown manifest line " + why + ": " + line);
        }
    }
}

// Returns the data rows, numbered from 0 after the header. Empty lines are dropped without taking
// a number, so row numbers in messages, and ids that index a table, can differ from the line
// numbers of the file. A table that is absent gives no rows.
std::vector<std::vector<std::string>> AssetChecker::table(const std::string& rel, int headerRows) {
    std::vector<std::vector<std::string>> rows;
    if (!requireFile(rel, "data table")) return rows;
    std::istringstream in(readFile(root_ / rel));
    std::string line;
    for (int k = 0; k < headerRows && std::getline(in, line); ++k) {
    }
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        rows.emplace_back();
        CVSRow::split(line, rows.back());
    }
    return rows;
}

// Follows the numbers in one table to rows of another or to files. The tables are all read first,
// since heroes, monsters, obstacles and pickups point into the elements, and heroes into the
// sounds. A table without rows skips its own loop, but references into it are still reported.
void AssetChecker::checkTables() {
    auto heroes = table("Info/HeroInfo.csv");
    auto skills = table("Info/SkillInfo.csv");
    auto items = table("Info/ItemInfo.csv");
    auto achievements = table("Info/AchievementInfo.csv");
    auto stages = table("Info/StageInfo.csv");
    auto elements = table("Info/MapElement.csv");
    auto monsters = table("Info/MonsterInfo.csv");
    auto obstacles = table("Info/ObstacleListInfo.csv");
    auto pickups = table("Info/StageItemInfo.csv");
    auto sounds = table("Info/MusicInfo.csv");

    // Looks up a row of MapElement.csv and asks for its skeleton with these animations. An empty
    // result tells the caller that the id is out of range, which is already reported.
    auto element = [&](int id, const std::string& why, const std::set<std::string>& anims) -> std::string {
        if (id < 0 || id >= static_cast<int>(elements.size())) {
            problem("map element " + std::to_string(id) + " does not exist (" + why + ")");
            return {};
        }
        std::string skel = "MapElement/" + cellText(elements[id], 1);
        requireAnimations(skel, "MapElement/" + cellText(elements[id], 2), anims,
                          why + ", map element " + std::to_string(id));
        return skel;
    };
    auto sound = [&](int row, const std::string& why) {
        if (row < 0 || row >= static_cast<int>(sounds.size())) {
            problem("sound " + std::to_string(row) + " is not a row of Info/MusicInfo.csv (" + why + ")");
            return;
        }
        std::string file = cellText(sounds[row], 1);
        if (!file.empty()) requireFile("Music/" + file, "sound " + std::to_string(row));
    };

    for (size_t h = 0; h < heroes.size(); ++h) {
        std::string why = "Info/HeroInfo.csv row " + std::to_string(h);
        for (int col : {4, 11, 12}) requireStartFrame(std::to_string(cellInt(heroes[h], col)) + ".png", why);
        requireStartFrame("quality_" + std::to_string(cellInt(heroes[h], 15)) + ".png", why);
        for (int col : {9, 13, 14}) sound(cellInt(heroes[h], col), why);
        // Hero row h uses map element row h, by position and not by a cell. This also loads the
        // skeleton, which the requireEvents calls below depend on.
        std::string skel = element(static_cast<int>(h), why,
                                   std::set<std::string>(std::begin(HERO_ANIMATIONS), std::end(HERO_ANIMATIONS)));
        if (skel.empty()) continue;
        requireEvents(skel, "Atk2", {"shan", "Atk2"}, why);
        if (h == 3 || h == 4) requireEvents(skel, "Atk1", {"Atk1"}, why + " shoots");
    }
    for (size_t s = 0; s < skills.size(); ++s) {
        requireStartFrame(std::to_string(cellInt(skills[s], 3)) + ".png",
                          "Info/SkillInfo.csv row " + std::to_string(s));
    }
    for (size_t i = 0; i < items.size(); ++i) {
        std::string why = "Info/ItemInfo.csv row " + std::to_string(i);
        for (int col : {6, 10}) requireStartFrame(std::to_string(cellInt(items[i], col)) + ".png", why);
        requireStartFrame("quality_" + std::to_string(cellInt(items[i], 5)) + ".png", why);
        int category = cellInt(items[i], 3);
        if (category == 4) requireStartFrame("baoshi_bg.png", why);
        if (category == 3 || category == 4) {
            requireStartFrame("baoshik_" + std::to_string(cellInt(items[i], 4)) + ".png", why);
        }
    }
    for (size_t a = 0; a < achievements.size(); ++a) {
        requireStartFrame(std::to_string(cellInt(achievements[a], 9)) + ".png",
                          "Info/AchievementInfo.csv row " + std::to_string(a));
    }
    // Filled from stage row 0 alone, and before the obstacles loop, which reads it.
    std::set<int> sceneMaps;
    for (size_t s = 0; s < stages.size(); ++s) {
        std::string why = "Info/StageInfo.csv row " + std::to_string(s);
        int big = cellInt(stages[s], 25);
        // -1 stands for no such frame; any other number is looked up, so 2 needs bigLevel_2.png in
        // this very sheet.
        if (big != -1) {
            if (!sheetFrames("StageIcon/stage.plist", why)->count("bigLevel_" + std::to_string(big) + ".png")) {
                problem("sprite sheet StageIcon/stage.plist lacks frame bigLevel_" + std::to_string(big) + ".png (" +
                        why + ")");
            }
        }
        int map = cellInt(stages[s], 26);
        auto* frames = sheetFrames("BackGround/map" + std::to_string(map) + ".plist", why);
        for (const char* f : {"0.png", "1.png"}) {
            if (!frames->count(f)) problem("background map" + std::to_string(map) + " lacks frame " + f);
        }
        if (s == 0) sceneMaps.insert(map);
        int music = cellInt(stages[s], 29);
        if (music < 1 || music > 3) problem("music " + std::to_string(music) + " is not a track (" + why + ")");
    }
    const std::set<std::string> monsterAnims(std::begin(MONSTER_ANIMATIONS), std::end(MONSTER_ANIMATIONS));
    for (size_t m = 0; m < monsters.size(); ++m) {
        element(cellInt(monsters[m], 10), "Info/MonsterInfo.csv row " + std::to_string(m), monsterAnims);
    }
    for (size_t o = 0; o < obstacles.size(); ++o) {
        int id = cellInt(obstacles[o], 5);
        std::set<std::string> anims = {"action1", "action2"};
        // Element 9 has animations named after the maps instead: with map 2 in sceneMaps it needs
        // map2_1 and map2_2.
        if (id == 9) {
            anims.clear();
            for (int map : sceneMaps) {
                anims.insert("map" + std::to_string(map) + "_1");
                anims.insert("map" + std::to_string(map) + "_2");
            }
        }
        element(id, "Info/ObstacleListInfo.csv row " + std::to_string(o), anims);
    }
    for (size_t p = 0; p < pickups.size(); ++p) {
        int id = cellInt(pickups[p], 4), skill = cellInt(pickups[p], 5);
        std::set<std::string> anims = {"action1"};
        // For element 13 the skill decides: 18 needs zhiliaozhichu, 20 needs kuangyenuhou, 24
        // needs shandianfengbao. A skill outside 16 to 24 leaves the set empty, so the skeleton is
        // checked without a named animation.
        if (id == 13) {
            anims.clear();
            if (skill >= 16 && skill <= 19) anims.insert("zhiliaozhichu");
            if (skill >= 20 && skill <= 23) anims.insert("kuangyenuhou");
            if (skill == 24) anims.insert("shandianfengbao");
        }
        element(id, "Info/StageItemInfo.csv row " + std::to_string(p), anims);
    }
    // Also covers the sounds that no hero row refers to.
    for (size_t s = 0; s < sounds.size(); ++s) {
        std::string file = cellText(sounds[s], 1);
        if (!file.empty()) requireFile("Music/" + file, "Info/MusicInfo.csv row " + std::to_string(s));
    }
}

void AssetChecker::checkLayouts() {
    if (!fs::is_directory(root_ / "UI")) return;
    std::vector<fs::path> layouts;
    for (const auto& e : fs::directory_iterator(root_ / "UI")) {
        if (e.is_regular_file() && e.path().extension() == ".json") layouts.push_back(e.path());
    }
    // Directory order is not specified; sorting keeps the problems of the layouts in the same
    // order between runs.
    std::sort(layouts.begin(), layouts.end());
    std::set<std::string> allFrames;
    // Gathered from the whole tree before the layouts are walked, because a layout names a frame
    // without its sheet. The sheets themselves are checked on the way.
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
        if (e.is_regular_file() && e.path().extension() == ".plist") {
            auto* f = sheetFrames(fs::relative(e.path(), root_).generic_string(), "sprite sheet");
            allFrames.insert(f->begin(), f->end());
        }
    }
    // Strings with one of these endings are taken for file names, and upper or lower case matters;
    // a text such as "v1.2" ends in .2 and is left alone.
    static const std::set<std::string> fileKinds = {".png",   ".jpg", ".plist", ".json", ".ExportJson",
                                                    ".atlas", ".ttf", ".fnt",   ".mp3"};
    for (const auto& path : layouts) {
        std::string rel = fs::relative(path, root_).generic_string();
        const std::string text = readFile(path);
        // The engine judges first; skipping a refused layout also keeps the parse below from
        // throwing on malformed JSON.
        if (!eng::ui::LayoutReader::createWidgetFromString(text, rel)) {
            problem("layout " + rel + " is refused by the engine");
            continue;
        }
        const auto json = nlohmann::json::parse(text);   // the engine read it: well-formed
        // A std::function, because a lambda held by auto could not call itself by name. Looping
        // over a json object yields its values, so keys are not taken for file names.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object() || j.is_array()) {
                for (const auto& v : j) walk(v);
                return;
            }
            if (!j.is_string()) return;
            const std::string s = j.get<std::string>();
            static const std::string framePrefix = "frame:";   // a sprite frame from the cache, not a file
            // Tested before the endings: "frame:a.png" would otherwise be looked up as a file of
            // that name.
            if (s.compare(0, framePrefix.size(), framePrefix) == 0) {
                if (!allFrames.count(s.substr(framePrefix.size()))) {
                    problem("layout " + rel + " names missing sprite frame " + s.substr(framePrefix.size()));
                }
                return;
            }
            std::string ext = fs::path(s).extension().string();
            if (s.empty() || !fileKinds.count(ext)) return;
            // A name may be relative to the root or to the layout's own folder; a .png may also be
            // the bare name of a frame.
            if (fs::is_regular_file(root_ / s) || fs::is_regular_file(path.parent_path() / s)) return;
            if (ext == ".png" && allFrames.count(s)) return;
            problem("layout " + rel + " names missing " + s);
        };
        walk(json);
    }
}
