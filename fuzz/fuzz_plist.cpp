// Sprite sheets: any bytes add frames or log and add nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "tests/support/TempDir.h"

namespace {

// The sheet goes to a file next to a 256 x 256 texture of the default name, in
// a folder of this process that goes again when the fuzzer exits.
const std::string& sheetPath() {
    static const testsupport::TempDir dir("bl_fuzz_plist");
    static const std::string path = [] {
        const unsigned char png[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                       0,    1,   0,   0,   0,    1,    0,    8,    6, 0, 0, 0,  0,   0,   0,   0};
        std::ofstream((dir / "sheet.png").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        return (dir / "sheet.plist").string();
    }();
    return path;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(sheetPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    if (cache.addSheet(sheetPath())) cache.removeSheet(sheetPath());
    eng::FrameReleasePool::current().drain();
    return 0;
}
