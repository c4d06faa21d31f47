/*
 * Reads a text atlas into pages and regions and works out each region's texture coordinates. parse
 * does the text alone, without touching textures; createFromFile reads the file, calls parse, then
 * loadTextures. Texture coordinates need the page size, so they are computed at the end of parse
 * and again after loading, when pages that gave no size have taken it from their image. The atlas
 * retains each texture it loads and releases it in the destructor.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <unordered_set>

#include "engine/core/DataLimits.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"

namespace eng {

namespace {

// Also drops the carriage return that Windows line endings leave once the text is split at
// newlines.
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "a, b" (or a single "a") into numbers; false when any part is not a number.
bool parseNumbers(const std::string& value, float* out, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t comma = value.find(',', pos);
        std::string part = trim(value.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (part.empty()) return false;
        char* end = nullptr;
        out[i] = std::strtof(part.c_str(), &end);
        // Text left over after the number, as in "12px", fails the whole value.
        if (*end != '\0') return false;
        // Running out of commas is right only at the last wanted number: "10" fails when two are
        // wanted.
        if (comma == std::string::npos) return i == count - 1;
        pos = comma + 1;
    }
    return false;   // more values than wanted
}

// Rotation may be written as a word or in degrees. Other angles, such as 180, are refused, and out
// is then left as it was.
bool parseBool(const std::string& value, bool& out) {
    if (value == "true" || value == "90") return out = true, true;
    if (value == "false" || value == "0") return out = false, true;
    return false;
}

// Keeps the slash, so an image name can be appended directly: "ui/a.atlas" gives "ui/".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

void computeUvs(const std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions) {
    for (AtlasRegion& r : regions) {
        const AtlasPage& page = pages[r.page];
        // Size not known yet: dividing by it would be meaningless, so the coordinates wait for the
        // call in loadTextures.
        if (page.width <= 0 || page.height <= 0) continue;
        // Upright corner (ux, uy), y down, in page pixels; a region stored turned
        // clockwise maps (ux, uy) to (x + height - uy, y + ux).
        auto toPage = [&](float ux, float uy) {
            // A turned region at (100, 50), upright size 30 by 20, covers 20 by 30 in the page:
            // its upright top left lands at (120, 50) and its bottom left at (100, 50).
            Vec2 p = r.rotated ? Vec2(r.x + r.height - uy, r.y + ux) : Vec2(r.x + ux, r.y + uy);
            return Vec2(p.x / page.width, p.y / page.height);
        };
        r.uv[0] = toPage(0, r.height);
        r.uv[1] = toPage(r.width, r.height);
        r.uv[2] = toPage(0, 0);
        r.uv[3] = toPage(r.width, 0);
    }
}

}   // namespace

// Reads line by line. A blank line closes the current page, and the next non-blank line names an
// image. After that, a line without a colon starts a region, and a line with one sets a value on
// the open region, or on the page when no region is open yet.
std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& imageFolder,
                                    const std::string& fileNameForLog) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    bool expectPage = true;
    AtlasRegion* region = nullptr;
    bool regionHasOrig = false;
    int lineNumber = 0;
    auto fail = [&](const char* why) {
        log("skeleton", "%s:%d: %s; atlas ignored", fileNameForLog.c_str(), lineNumber, why);
        return nullptr;
    };
    // Without an orig line the region counts as untrimmed, so its original size is its packed
    // size. This has to run wherever a region ends: at a blank line, at the next region name and
    // after the last line.
    auto finishRegion = [&] {
        if (region && !regionHasOrig) {
            region->origWidth = region->width;
            region->origHeight = region->height;
        }
        region = nullptr;
    };

    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // One past the end stops the loop; text.size() itself still gives one last, possibly
        // empty, line. Empty text therefore yields an atlas with no pages, not a failure.
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty()) {
            finishRegion();
            expectPage = true;
            continue;
        }
        std::size_t colon = line.find(':');
        if (expectPage) {
            if (colon != std::string::npos) return fail("page image name expected");
            if (atlas->pages_.size() == limits::ATLAS_PAGES) return fail("more than the 16 pages an atlas may hold");
            atlas->pages_.push_back(AtlasPage{imageFolder + line, nullptr, 0, 0});
            expectPage = false;
            continue;
        }
        if (colon == std::string::npos) {
            finishRegion();
            if (atlas->regions_.size() == limits::ATLAS_REGIONS) {
                return fail("more than the 4096 regions an atlas may hold");
            }
            atlas->regions_.push_back(AtlasRegion{});
            // Growing the vector can move its elements, so the pointer is taken afresh after each
            // push_back, and the previous region is finished before it.
            region = &atlas->regions_.back();
            region->name = line;
            region->page = int(atlas->pages_.size()) - 1;
            regionHasOrig = false;
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        float v[2];
        if (!region) {
            if (key == "size") {
                if (!parseNumbers(value, v, 2)) return fail("bad page size");
                atlas->pages_.back().width = v[0];
                atlas->pages_.back().height = v[1];
            }
            // Other page settings are skipped, as are unknown region keys further down.
            continue;
        }
        if (key == "rotate") {
            if (!parseBool(value, region->rotated)) return fail("bad rotate value");
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!parseNumbers(value, v, 2)) return fail("bad number");
            if (key == "xy") region->x = v[0], region->y = v[1];
            if (key == "size") region->width = v[0], region->height = v[1];
            if (key == "orig") region->origWidth = v[0], region->origHeight = v[1], regionHasOrig = true;
            if (key == "offset") region->offsetX = v[0], region->offsetY = v[1];
        }
    }
    finishRegion();

    // A region named twice keeps the first.
    std::vector<AtlasRegion> unique;
    // insert copies the name before the region is moved, and the survivors keep their file order.
    std::unordered_set<std::string> seen;
    for (AtlasRegion& r : atlas->regions_)
        if (seen.insert(r.name).second) unique.push_back(std::move(r));
    atlas->regions_ = std::move(unique);
    computeUvs(atlas->pages_, atlas->regions_);
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& file) {
    FileUtils& files = FileUtils::getInstance();
    std::string text, fault;
    if (!files.readDataFile(file, limits::TEXT_FILE_BYTES, text, fault)) {
        log("skeleton", "%s: atlas file %s", file.c_str(), fault.c_str());
        return nullptr;
    }
    // Images are looked for beside the atlas file as it was actually found, while log lines use
    // the name the caller gave.
    std::unique_ptr<Atlas> atlas = parse(text, folderOf(files.fullPathForFilename(file)), file);
    if (atlas) atlas->loadTextures();
    return atlas;
}

void Atlas::loadTextures() {
    for (AtlasPage& page : pages_) {
        page.texture = TextureCache::getInstance().addImage(page.imagePath);
        if (!page.texture) {
            log("skeleton", "atlas image %s missing; its regions draw nothing", page.imagePath.c_str());
            continue;
        }
        page.texture->retain();
        // A size given in the text wins over the image's own. With a page listed as 1024 wide and
        // an image of 512 pixels, x = 256 still maps to 0.25.
        if (page.width <= 0 || page.height <= 0) {
            page.width = float(page.texture->getPixelsWide());
            page.height = float(page.texture->getPixelsHigh());
        }
    }
    computeUvs(pages_, regions_);
}

Atlas::~Atlas() {
    for (AtlasPage& page : pages_)
        if (page.texture) page.texture->release();
}

// Linear search by exact name. The pointer refers into the atlas and must not outlive it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}   // namespace eng
