// Sprite sheets: any bytes add frames or log and add nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

namespace {

// The sheet goes to a file next to a 256 x 256 texture of the default name.
const std::string& sheetPath() {
    static const std::string path = [] {
        char dir[] = "/tmp/bl_fuzz_plist_XXXXXX";
        std::string base = mkdtemp(dir) ? dir : "/tmp";
        const unsigned char png[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0, 0, 1, 0, 0, 0, 1, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
        std::ofstream(base + "/sheet.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
        return base + "/sheet.plist";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(sheetPath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                         std::streamsize(size));
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    if (cache.addSpriteFramesWithFile(sheetPath())) cache.removeSpriteFramesFromFile(sheetPath());
    eng::AutoreleasePool::current().drain();
    return 0;
}
