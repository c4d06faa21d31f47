/*
 * Builds a table of cases that tie together a writer function, a loader kind and the expected log
 * text. A caller takes the table from hostileFiles, calls a case's write on a scratch folder, then
 * passes its kind and file to loadDataFile and holds the result against verdict. The loader gets
 * just the relative name, so the engine has to look names up in that folder by then. Counts come
 * from eng::limits, so the cases move along when a limit changes.
 */
#pragma once
// Data files made to hurt their reader: larger than a file may be, more
// elements than a kind may hold, nested far deeper than any real file, texts
// and pictures that would decode into gigabytes, and files right at the
// limits. The engine test checks that each is refused (or read) with its log
// line; the hostile-files benchmark loads each in a process of its own and
// measures its time and peak memory.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataLimits.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/skeleton/ArmatureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonReader.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

namespace testsupport {

// The kind picks the engine reader in loadDataFile; a new one needs a branch there, or loading it
// reports false.
enum class DataKind { LAYOUT, SKELETON, ATLAS, SHEET, ARMATURE, PICTURE };

// A case holds the function that makes the contents, not the contents, so the table stays small
// even when a case writes 100 MB.
struct HostileFile {
    std::string name;   // what is hostile about it
    DataKind kind;
    std::string file;      // the file loaded, relative to the folder
    std::string verdict;   // a piece of the log line that refuses it; "" when it is read
    std::function<void(const TempDir&)> write;
};

inline std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// `count` comma-separated copies of `piece` with "#" replaced by the index.
inline std::string numbered(const std::string& piece, std::size_t count) {
    // numbered("b#", 3) gives "b0,b1,b2", and a count of 0 gives an empty string. A piece without
    // # is copied unchanged, as the layout animation keys are. The search goes on from the
    // replaced spot and ends, because the digits put there hold no #.
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        std::string p = piece;
        for (std::size_t at = p.find('#'); at != std::string::npos; at = p.find('#', at))
            p.replace(at, 1, std::to_string(i));
        out += (i ? "," : "") + p;
    }
    return out;
}

// A valid file of `kind` padded with blanks (a comment in an atlas) to `bytes` bytes.
inline std::string padded(const std::string& text, std::size_t bytes) {
    // The comparison guards the subtraction, because sizes are unsigned: 10 - 60 would wrap to a
    // huge count. A text already long enough comes back as it is.
    return text + std::string(bytes > text.size() ? bytes - text.size() : 0, ' ');
}

// The root panel is a widget too, so n children make a layout of n + 1 widgets.
inline std::string layoutOf(const std::string& children, const std::string& animations = "{}") {
    return R"({"root": {"type": "Panel", "name": "root", "size": [960, 540], "children": [)" + children +
           R"(]}, "animations": )" + animations + "}";
}

// The slots stay empty, so nothing in these skeletons asks for an atlas region.
inline std::string skeletonOf(const std::string& bones, const std::string& animations = "{}") {
    return R"({"bones": [)" + bones + R"(], "slots": [], "animations": )" + animations + "}";
}

inline std::string sheetOf(const std::string& frames) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" + frames +
           R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)";
}

// The # gives the copies distinct keys (f0.png, f1.png), and the 2 x 2 rectangle fits the 4 x 4
// texture. numbered also puts commas between the entries, so the reader meets stray text between
// elements.
inline const std::string SHEET_FRAME =
    R"(<key>f#.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>)"
    R"(<key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict>)";

// Every hostile file; `oversize` is how large the too-large ones are (just past
// the limit in the test, 100 MB in the benchmark).
inline std::vector<HostileFile> hostileFiles(std::size_t oversize) {
    using namespace eng::limits;
    // Whatever the caller passes, even 0, the file ends up at least one byte past the limit.
    const std::size_t tooLarge = std::max(oversize, TEXT_FILE_BYTES + 1);
    // Turns a content builder into a write function. Both arguments are captured by value because
    // the returned function outlives this call, and make runs when the case is written, not when
    // the table is built.
    auto text = [](const std::string& file, std::function<std::string()> make) {
        return [file, make](const TempDir& dir) {
            dir.write(file, make());
            // Has to follow dir.write, which makes the G folder: writePngHeader makes no folders,
            // and its stream would fail without a word. The name is the one loadDataFile passes
            // for sheets.
            if (file.compare(0, 2, "G/") == 0) writePngHeader(dir.file("G/sheet.png"), 4, 4);   // a sheet's texture
        };
    };
    const std::string panel = R"({"type": "Panel", "name": "p#"})";
    // The size matters here, not the one-letter text: 960 x 540 is 518,400 pixels, so the five
    // widgets of the refused case cover 2,592,000, and the three of the case at the limits
    // 1,555,200.
    const std::string textWidget = R"({"type": "Text", "name": "t#", "text": "x", "size": [960, 540]})";
    const std::string key = R"({"time": #})";
    const std::string bone = R"({"name": "b#", "parent": "root"})";
    std::vector<HostileFile> files = {
        {"layout too large", DataKind::LAYOUT, "UI/large.json", "a data file may hold",
         text("UI/large.json", [=] { return padded(layoutOf(""), tooLarge); })},
        {"layout of too many widgets", DataKind::LAYOUT, "UI/many.json", "widgets a layout may hold",
         text("UI/many.json", [=] { return layoutOf(numbered(panel, LAYOUT_WIDGETS)); })},
        {"layout nested 30000 deep", DataKind::LAYOUT, "UI/deep.json", "nested too deeply",
         text("UI/deep.json",
              [=] {
                  // Opened and closed the same number of times, so the JSON is well-formed and its
                  // depth is what gets refused.
                  return R"({"root": )" + repeated(R"({"type": "Panel", "children": [)", 30000) +
                         repeated("]}", 30000) + "}";
              })},
        {"layout of a huge font", DataKind::LAYOUT, "UI/font.json", "\"fontSize\" must be",
         text("UI/font.json", [=] { return layoutOf(R"({"type": "Text", "text": "W", "fontSize": 1000000})"); })},
        {"layout of a huge text area", DataKind::LAYOUT, "UI/area.json", "a text area of at most",
         text("UI/area.json",
              [=] { return layoutOf(R"({"type": "Text", "text": "W", "size": [1000000, 1000000]})"); })},
        {"layout of a long text", DataKind::LAYOUT, "UI/long.json", "a text may hold",
         text("UI/long.json",
              [=] { return layoutOf(R"({"type": "Button", "title": ")" + std::string(TEXT_BYTES + 1, 'W') + "\"}"); })},
        {"layout of too much text", DataKind::LAYOUT, "UI/texts.json", "a layout may draw",
         text("UI/texts.json", [=] { return layoutOf(numbered(textWidget, 5)); })},
        {"layout of too many animation keys", DataKind::LAYOUT, "UI/keys.json", "animation keys a layout may hold",
         text("UI/keys.json",
              [=] {
                  return layoutOf("", R"({"Animation0": [{"target": "", "keys": [)" +
                                          numbered(R"({"time": 0, "opacity": 1})", LAYOUT_ANIMATION_KEYS + 1) + "]}]}");
              })},
        {"layout at the limits", DataKind::LAYOUT, "UI/full.json", "",
         text("UI/full.json",
              [=] {
                  // With the root this adds up to (LAYOUT_WIDGETS - 5) + 3 + 1 widgets, and the
                  // keys to exactly LAYOUT_ANIMATION_KEYS. The comma joins two lists that numbered
                  // leaves without a trailing one.
                  return layoutOf(numbered(panel, LAYOUT_WIDGETS - 5) + "," + numbered(textWidget, 3),
                                  R"({"Animation0": [{"target": "", "keys": [)" +
                                      numbered(R"({"time": 0, "scale": 1})", LAYOUT_ANIMATION_KEYS) + "]}]}");
              })},

        {"skeleton too large", DataKind::SKELETON, "S/large.json", "a data file may hold",
         text("S/large.json", [=] { return padded(skeletonOf(R"({"name": "root"})"), tooLarge); })},
        {"skeleton of too many bones", DataKind::SKELETON, "S/bones.json", "bones a skeleton may hold",
         text("S/bones.json", [=] { return skeletonOf(R"({"name": "root"},)" + numbered(bone, SKELETON_BONES)); })},
        {"skeleton of too many keys", DataKind::SKELETON, "S/keys.json", "animation keys a skeleton may hold",
         text("S/keys.json",
              [=] {
                  return skeletonOf(R"({"name": "root"})", R"({"Walk": {"bones": {"root": {"rotate": [)" +
                                                               numbered(key, SKELETON_KEYS + 1) + "]}}}}");
              })},
        {"skeleton nested 500000 deep", DataKind::SKELETON, "S/deep.json", "is not a number",
         text("S/deep.json",
              [=] {
                  // A million brackets stand where the bone's x belongs. The expected log line is
                  // about the type of the value, not its depth, so the reader has to get through
                  // the nesting and still refuse it.
                  return skeletonOf(R"({"name": "root", "x": )" + repeated("[", 500000) + repeated("]", 500000) + "}");
              })},
        {"skeleton at the limits", DataKind::SKELETON, "S/full.json", "",
         text("S/full.json",
              [=] {
                  // The root counts as well: 1 + (SKELETON_BONES - 1) is exactly the limit, while
                  // the case of too many bones reaches SKELETON_BONES + 1.
                  return skeletonOf(
                      R"({"name": "root"},)" + numbered(bone, SKELETON_BONES - 1),
                      R"({"Walk": {"bones": {"root": {"rotate": [)" + numbered(key, SKELETON_KEYS) + "]}}}}");
              })},

        {"atlas too large", DataKind::ATLAS, "A/large.atlas", "a data file may hold",
         text("A/large.atlas", [=] { return padded("p.png\nsize: 2,2\n\n", tooLarge); })},
        {"atlas of too many regions", DataKind::ATLAS, "A/regions.atlas", "regions an atlas may hold",
         text("A/regions.atlas",
              [=] {
                  std::string atlas = "p.png\nsize: 2,2\n";
                  // The <= writes ATLAS_REGIONS + 1 regions, one past the limit; the case at the
                  // limits uses < instead.
                  for (std::size_t i = 0; i <= ATLAS_REGIONS; ++i) atlas += "r" + std::to_string(i) + "\n  xy: 0, 0\n";
                  return atlas;
              })},
        {"atlas of too many pages", DataKind::ATLAS, "A/pages.atlas", "pages an atlas may hold",
         text("A/pages.atlas", [=] { return repeated("p.png\nsize: 2,2\n\n", ATLAS_PAGES + 1); })},
        {"atlas at the limits", DataKind::ATLAS, "A/full.atlas", "",
         text("A/full.atlas",
              [=] {
                  std::string atlas = "p.png\nsize: 2,2\n";
                  for (std::size_t i = 0; i < ATLAS_REGIONS; ++i)
                      atlas += "r" + std::to_string(i) + "\n  xy: 0, 0\n  size: 2, 2\n";
                  return atlas;
              })},

        {"sprite sheet too large", DataKind::SHEET, "G/large.plist", "a data file may hold",
         text("G/large.plist", [=] { return padded(sheetOf(numbered(SHEET_FRAME, 1)), tooLarge); })},
        {"sprite sheet of too many frames", DataKind::SHEET, "G/frames.plist", "frames, more than the",
         text("G/frames.plist", [=] { return sheetOf(numbered(SHEET_FRAME, SHEET_FRAMES + 1)); })},
        {"sprite sheet nested 50000 deep", DataKind::SHEET, "G/deep.plist", "nested too deeply",
         text("G/deep.plist", [=] { return repeated("<dict>", 50000) + repeated("</dict>", 50000); })},
        {"sprite sheet at the limits", DataKind::SHEET, "G/full.plist", "",
         text("G/full.plist", [=] { return sheetOf(numbered(SHEET_FRAME, SHEET_FRAMES)); })},

        {"armature too large", DataKind::ARMATURE, "M/large.ExportJson", "a data file may hold",
         text("M/large.ExportJson", [=] { return padded(R"({"armature": "a"})", tooLarge); })},
        {"armature of too many bones", DataKind::ARMATURE, "M/bones.ExportJson", "bones an armature may hold",
         text("M/bones.ExportJson",
              [=] {
                  return R"({"armature": "b", "bones": [)" + numbered(R"({"name": "b#"})", ARMATURE_BONES + 1) + "]}";
              })},

        {"picture of 30000 x 30000 pixels", DataKind::PICTURE, "P/huge.png", "larger than the 4096 x 4096",
         [](const TempDir& dir) {
             std::filesystem::create_directories(dir / "P");
             // The file is 33 bytes long but announces 900,000,000 pixels, 3.6 GB at four bytes
             // each, so the refusal has to rest on the header alone.
             writePngHeader(dir.file("P/huge.png"), 30000, 30000);
         }},
        {"picture file too large", DataKind::PICTURE, "P/large.png", "a picture may hold",
         [=](const TempDir& dir) {
             std::filesystem::create_directories(dir / "P");
             writePngHeader(dir.file("P/large.png"), 16, 16);
             // Grows the file with zero bytes; the header is written first because resize_file
             // throws when there is no file. At 16 x 16 pixels the picture is small, which leaves
             // the file size as the reason to refuse it.
             std::filesystem::resize_file(dir / "P/large.png", std::max(oversize, PICTURE_FILE_BYTES + 1));
         }},
        {"picture of too many pixels", DataKind::PICTURE, "P/square.png", "pixels, more than the",
         [](const TempDir& dir) {
             std::filesystem::create_directories(dir / "P");
             // Either side alone is allowed; their product is what goes past the limit on pixels.
             writePngHeader(dir.file("P/square.png"), PICTURE_SIDE, PICTURE_SIDE);
         }},
        {"picture at the limits", DataKind::PICTURE, "P/full.png", "",
         [](const TempDir& dir) {
             std::filesystem::create_directories(dir / "P");
             // Integer division rounds down, so width times height never exceeds PICTURE_PIXELS.
             writePngHeader(dir.file("P/full.png"), PICTURE_SIDE, PICTURE_PIXELS / PICTURE_SIDE);
         }},
    };
    return files;
}

// Loads the file as the game would; true when it is read.
inline bool loadDataFile(DataKind kind, const std::string& file) {
    switch (kind) {
        case DataKind::LAYOUT:
            return eng::ui::LayoutReader::createWidget(file) != nullptr;
        case DataKind::SKELETON:
            return eng::SkeletonReader::readFiles(file, "S/none.atlas") != nullptr;
        case DataKind::ATLAS:
            return eng::Atlas::createFromFile(file) != nullptr;
        case DataKind::SHEET:
            return eng::SpriteFrameCache::getInstance().addSheet(file, "G/sheet.png");
        case DataKind::ARMATURE:
            return eng::ArmatureCache::getInstance().addFile(file);
        case DataKind::PICTURE:
            return eng::TextureCache::getInstance().addImage(file) != nullptr;
    }
    return false;
}

}   // namespace testsupport
