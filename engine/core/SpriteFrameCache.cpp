/*
 * Keeps sprite frames by name and fills them from sprite sheets. addSheet() reads and parses the
 * property list, turns each entry into a FrameSpec, finds the texture, and only then creates
 * frames and stores them. frames_ holds one reference per stored frame, while sheets_ remembers
 * which names a sheet brought in, which is what removeSheet() works from and what makes a repeated
 * load return at once. addSheetsFromIndex() drives the same path for a list of files, mixing
 * sheets and plain images.
 */
#include "engine/core/SpriteFrameCache.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/DataLimits.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/core/Texture.h"

// Named frames and the sprite sheets (XML property lists in the common
// sprite-packer layout, formats 0-3) that fill them.

namespace eng {

namespace {

// Reads exactly `count` numbers out of text such as "{{2,2},{64,64}}".
bool readNumbers(const PlistValue* v, float* out, int count) {
    // Braces, commas and spaces are all just separators, so "{{2,2},{64,64}}" and "2,2,64,64" both
    // yield 2, 2, 64, 64. On failure out may be partly written, so callers use it only after a
    // true result.
    if (!v || v->kind != PlistValue::Kind::STRING) return false;
    const char* p = v->text.c_str();
    int found = 0;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot looks like the start of a number but converts to nothing; it
            // fails the text instead of counting as 0.
            if (end == p) return false;
            // Checked before the write, so a surplus number cannot run past the end of out.
            if (found == count) return false;
            out[found++] = value;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

// dict must not be null. The fallback covers a missing key only: text that is not a number reads
// as 0.
float numberOr(const PlistValue* dict, const char* key, float fallback) {
    const PlistValue* v = dict->find(key);
    if (!v) return fallback;
    if (v->kind == PlistValue::Kind::STRING) return std::strtof(v->text.c_str(), nullptr);
    return float(v->number);
}

bool isTrue(const PlistValue* v) {
    // A missing key counts as false, and so does a value of another kind, such as the text "true".
    return v && v->kind == PlistValue::Kind::BOOLEAN && v->number != 0;
}

// One parsed frame, held back until the whole sheet has proved readable. The size in rect is the
// upright one, even when rotated is set.
struct FrameSpec {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// Fills out from one dictionary, or returns false with an error naming the line and frame. Format
// 0 uses separate number keys, 1 and 2 use bracketed text, and 3 does the same under other key
// names. Rotation is read for formats 2 and 3 only. The rectangle is required, whereas a missing
// or malformed offset becomes zero and a missing original size becomes the rectangle's size.
bool readFrame(const std::string& name, const PlistValue* f, int format, FrameSpec& out, std::string& error) {
    out.name = name;
    const std::string at = "line " + std::to_string(f ? f->line : 0) + ": ";
    if (!f || f->kind != PlistValue::Kind::DICT) {
        error = at + "frame '" + name + "' is not a dictionary";
        return false;
    }
    float r[4], o[2], s[2];
    if (format == 0) {
        out.rect = Rect(numberOr(f, "x", 0), numberOr(f, "y", 0), numberOr(f, "width", 0), numberOr(f, "height", 0));
        out.offset = Vec2(numberOr(f, "offsetX", 0), numberOr(f, "offsetY", 0));
        // Original sizes are taken by magnitude, so -64 counts as 64.
        out.original = Size(std::abs(numberOr(f, "originalWidth", out.rect.size.width)),
                            std::abs(numberOr(f, "originalHeight", out.rect.size.height)));
    } else if (format == 1 || format == 2) {
        if (!readNumbers(f->find("frame"), r, 4)) {
            error = at + "frame '" + name + "' has no valid \"frame\" rectangle";
            return false;
        }
        out.rect = Rect(r[0], r[1], r[2], r[3]);
        out.offset = readNumbers(f->find("offset"), o, 2) ? Vec2(o[0], o[1]) : Vec2();
        out.original = readNumbers(f->find("sourceSize"), s, 2) ? Size(s[0], s[1]) : out.rect.size;
        out.rotated = format == 2 && isTrue(f->find("rotated"));
    } else {
        if (!readNumbers(f->find("textureRect"), r, 4)) {
            error = at + "frame '" + name + "' has no valid \"textureRect\"";
            return false;
        }
        out.rect = Rect(r[0], r[1], r[2], r[3]);
        out.offset = readNumbers(f->find("spriteOffset"), o, 2) ? Vec2(o[0], o[1]) : Vec2();
        out.original = readNumbers(f->find("spriteSourceSize"), s, 2) ? Size(s[0], s[1]) : out.rect.size;
        out.rotated = isTrue(f->find("textureRotated"));
    }
    if (out.rect.size.width <= 0 || out.rect.size.height <= 0 || out.rect.origin.x < 0 || out.rect.origin.y < 0) {
        error = at + "frame '" + name + "' has an empty or negative rectangle";
        return false;
    }
    return true;
}

// Keeps the slash so a file name can be appended directly: "ui/menu.plist" gives "ui/", and a bare
// "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "v1.2/menu" becomes "v1.2/menu.png", while
    // "ui/menu.plist" becomes "ui/menu.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

}   // namespace

// Returns true if the sheet is loaded now or was before. Each failure is logged and leaves the
// frames and the sheet list as they were, because storing starts only after the entries and the
// texture have been obtained.
bool SpriteFrameCache::addSheet(const std::string& plist, const std::string& textureFile) {
    if (isSheetLoaded(plist)) return true;
    std::string text, fault;
    if (!FileUtils::getInstance().readDataFile(plist, limits::TEXT_FILE_BYTES, text, fault) || text.empty()) {
        log("sheet", "SpriteFrameCache: sprite sheet '%s': file %s", plist.c_str(),
            fault.empty() ? "is empty" : fault.c_str());
        return false;
    }
    std::string error;
    auto root = parsePropertyList(text, error);
    const PlistValue* frames = root ? root->find("frames") : nullptr;
    // Set only when parsing succeeded, so that the parser's own message survives when it did not.
    if (root && (!frames || frames->kind != PlistValue::Kind::DICT)) error = "no \"frames\" dictionary";
    if (!frames || frames->kind != PlistValue::Kind::DICT) {
        log("sheet", "SpriteFrameCache: broken sprite sheet '%s': %s", plist.c_str(), error.c_str());
        return false;
    }
    const PlistValue* metadata = root->find("metadata");
    // Checked as a number before it becomes an int: a huge value must not overflow the cast.
    const float formatValue = metadata ? numberOr(metadata, "format", 0) : 0;
    // Written as a negated range so that NaN is refused too; the second test refuses fractions
    // such as 2.5. A sheet without metadata or a format counts as format 0.
    if (!(formatValue >= 0 && formatValue <= 3) || formatValue != float(int(formatValue))) {
        const PlistValue* written = metadata ? metadata->find("format") : nullptr;
        log("sheet", "SpriteFrameCache: sprite sheet '%s': line %d: unsupported format %s", plist.c_str(),
            written ? written->line : 0, written ? written->text.c_str() : "");
        return false;
    }
    const int format = int(formatValue);

    if (frames->dict.size() > limits::SHEET_FRAMES) {
        log("sheet", "SpriteFrameCache: sprite sheet '%s': line %d: %zu frames, more than the %zu a sheet may hold",
            plist.c_str(), frames->line, frames->dict.size(), limits::SHEET_FRAMES);
        return false;
    }
    // Read every frame before adding any, so a broken sheet adds nothing.
    std::vector<FrameSpec> specs;
    for (const auto& [name, value] : frames->dict) {
        FrameSpec spec;
        if (!readFrame(name, value.get(), format, spec, error)) {
            log("sheet", "SpriteFrameCache: broken sprite sheet '%s': %s", plist.c_str(), error.c_str());
            return false;
        }
        specs.push_back(spec);
    }

    std::string texturePath = textureFile;
    // An explicit texture file wins, then the name in the metadata, taken relative to the sheet's
    // folder, then the sheet's own path with a .png extension.
    if (texturePath.empty()) {
        const PlistValue* named = metadata ? metadata->find("textureFileName") : nullptr;
        texturePath = named && named->kind == PlistValue::Kind::STRING && !named->text.empty()
                          ? folderOf(plist) + named->text
                          : withPngExtension(plist);
    }
    // The sheet's own picture may itself be packed into a shared sheet: its frames then lie within that frame.
    SpriteFrame* packed = getFrameForFile(texturePath);
    // The frames below are moved into the packed picture by a plain shift, which cannot express a
    // turned one, so in that case the image is loaded by itself.
    if (packed && packed->isRotated()) packed = nullptr;
    Texture* texture = packed ? packed->getTexture() : TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        log("sheet", "SpriteFrameCache: texture '%s' of sprite sheet '%s' not found", texturePath.c_str(),
            plist.c_str());
        return false;
    }
    const Rect area =
        packed ? packed->getRect() : Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));

    std::vector<std::string> names;
    for (const FrameSpec& spec : specs) {
        Rect r = spec.rect;
        // A rotated frame lies on its side in the sheet: 30 by 50 takes up 50 across and 30 down,
        // and those are the extents to compare with the area.
        const float w = spec.rotated ? r.size.height : r.size.width;
        const float h = spec.rotated ? r.size.width : r.size.height;
        if (r.origin.x + w > area.size.width || r.origin.y + h > area.size.height) {
            log("sheet", "SpriteFrameCache: frame '%s' of '%s' lies outside its %.0fx%.0f texture", spec.name.c_str(),
                plist.c_str(), area.size.width, area.size.height);
        }
        // Moves the frame from the picture's coordinates to the texture's: (2, 2) in a picture
        // packed at (100, 200) becomes (102, 202). For a whole texture the shift is zero.
        r.origin = Vec2(r.origin.x + area.origin.x, r.origin.y + area.origin.y);
        SpriteFrame* frame = SpriteFrame::create(texture, r, spec.rotated, spec.offset, spec.original);
        if (!frame) continue;
        addSpriteFrame(frame, spec.name);
        names.push_back(spec.name);
    }
    // Recorded last, since an entry here is what isSheetLoaded() takes as proof of a complete
    // load.
    sheets_[plist] = std::move(names);
    return true;
}

// Drops the cache's references to the sheet's frames and forgets the sheet, so that addSheet()
// will read it again. A frame retained elsewhere lives on.
void SpriteFrameCache::removeSheet(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    sheets_.erase(it);
}

// Loads the files named one per line. A file that fails is logged and the rest still load, so true
// means that the index was read, not that everything in it loaded.
bool SpriteFrameCache::addSheetsFromIndex(const std::string& indexFile) {
    std::string text, fault;
    if (!FileUtils::getInstance().readDataFile(indexFile, limits::TEXT_FILE_BYTES, text, fault) || text.empty()) {
        log("sheets", "sheet index '%s': file %s", indexFile.c_str(), fault.empty() ? "is empty" : fault.c_str());
        return false;
    }
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string file = text.substr(start, end - start);
        // For a last line without a newline, end is the text size, so start passes it and the loop
        // ends.
        start = end + 1;
        while (!file.empty() && (file.back() == '\r' || file.back() == ' ')) file.pop_back();
        // Blank lines are skipped but still counted, which keeps the logged line number right.
        if (file.empty()) continue;
        // The name must be longer than the extension itself; whatever is not a sheet is loaded as
        // an image.
        const bool isSheet = file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0;
        if (isSheet ? !addSheet(file) : !TextureCache::getInstance().addImage(file)) {
            log("sheets", "%s:%d: '%s' could not be loaded", indexFile.c_str(), line, file.c_str());
        }
    }
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Allocated once and never destroyed, so the cache can still be used while other static
    // objects are torn down at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // The new reference is taken before an old one is released, so storing a frame again under its
    // own name cannot free it: a count of 1 goes to 2 and back to 1.
    frame->retain();
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

// Returns a borrowed pointer, or null for an unknown name; a caller that keeps the frame beyond
// its removal must retain it.
SpriteFrame* SpriteFrameCache::getFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeAll() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    // The sheet list is emptied along with the frames; otherwise addSheet() would take a sheet for
    // loaded and return without restoring its frames.
    sheets_.clear();
}

}   // namespace eng
