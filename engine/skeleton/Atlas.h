#pragma once
// A text texture atlas: pages (one image each) holding named regions. See
// docs/formats.md "Texture atlases" for the exact reading rules.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Texture;

struct AtlasPage {
    std::string imagePath;         // full path, or the name as written when unresolved
    Texture* texture = nullptr;    // retained; null when the image is missing
    float width = 0, height = 0;   // the size the region coordinates refer to
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    float x = 0, y = 0;            // top-left corner in the page, origin top left
    float width = 0, height = 0;   // upright packed size
    float origWidth = 0, origHeight = 0;
    float offsetX = 0, offsetY = 0;   // trimmed borders left and bottom (y up)
    bool rotated = false;             // stored turned 90 degrees clockwise
    // Texture coordinates of the upright corners, (0,0) = top left of the page:
    // bottom-left, bottom-right, top-left, top-right.
    Vec2 uv[4];
};

class Atlas {
public:
    // Parses atlas text; page images are resolved against imageFolder (with a
    // trailing slash, or empty). Null and a log line when the text is broken.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& imageFolder,
                                        const std::string& fileNameForLog);
    // Reads the file through FileUtils and loads its page textures.
    static std::unique_ptr<Atlas> createFromFile(const std::string& file);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    Texture* getTexture(const AtlasRegion& region) const { return pages_[region.page].texture; }

private:
    Atlas() = default;
    void loadTextures();
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}   // namespace eng
