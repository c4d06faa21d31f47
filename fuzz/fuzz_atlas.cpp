// Texture atlases: any bytes give pages and regions (page images from the
// shipped folder it names them in) or a log line; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "tests/support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Beside the shipped atlases of the city, whose page images it may name.
    static const std::string ATLAS_FILE = "CityIcon/fuzz.atlas";
    static const testsupport::TempDir dir("bl_fuzz_atlas");
    static const bool ready = [] {
        eng::FileUtils::getInstance().setSearchPaths({dir.path() + "/", std::string(BL_ASSET_DIR) + "/"});
        return true;
    }();
    (void)ready;
    dir.write(ATLAS_FILE, std::string(reinterpret_cast<const char*>(data), size));

    if (auto atlas = eng::Atlas::createFromFile(ATLAS_FILE)) {
        for (const eng::AtlasRegion& region : atlas->getRegions()) {
            const eng::AtlasRegion* found = atlas->findRegion(region.name);
            if (found == nullptr) __builtin_trap();
            (void)atlas->getTexture(*found);
        }
    }
    eng::FrameReleasePool::current().drain();
    return 0;
}
