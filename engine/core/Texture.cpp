/*
 * Makes textures from PNG files or from pixels in memory, and tracks pixel changes so that a
 * render backend can refresh its own copy. A file texture takes its size from the PNG header and
 * holds no pixels here; the limits on bytes, sides and pixel count are checked before the object
 * is made. Each pixel change reported here takes a new version. markRowsChanged() gathers rows
 * against the version before the first change, and takeChangedRows() hands them over once.
 */
#include "engine/core/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>

#include "engine/core/DataLimits.h"
#include "engine/core/Log.h"

namespace eng {

// Counts from 1, which leaves 0 free to mean "no version", as rowsSince_ uses it.
uint32_t Texture::nextVersion() {
    static std::atomic<uint32_t> last{0};
    return ++last;
}

// Leaves width and height untouched on failure. The 24 bytes are the 8-byte signature, the IHDR
// chunk's length and type, then the width at 16 and the height at 20.
bool readPngSize(const std::string& fullPath, int& width, int& height) {
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    unsigned char header[24];
    const bool complete = std::fread(header, 1, sizeof header, f) == sizeof header;
    std::fclose(f);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!complete) return false;
    for (int i = 0; i < 8; ++i)
        if (header[i] != signature[i]) return false;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               uint32_t(header[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = int(w);
    height = int(h);
    return true;
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    int w = 0, h = 0;
    if (!readPngSize(fullPath, w, h)) {
        log("texture", "Texture: %s is not a readable PNG", fullPath.c_str());
        return nullptr;
    }
    // Decoded, a picture takes width x height x 4 bytes however small its file: both are bounded.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(fullPath, ec);
    if (ec || bytes > limits::PICTURE_FILE_BYTES) {
        log("texture", "Texture: %s holds %ju bytes, more than the %zu a picture may hold; not loaded",
            fullPath.c_str(), ec ? std::uintmax_t(0) : bytes, limits::PICTURE_FILE_BYTES);
        return nullptr;
    }
    if (w > limits::PICTURE_SIDE || h > limits::PICTURE_SIDE) {
        log("texture", "Texture: %s is %d x %d pixels, larger than the %d x %d a picture may be; not loaded",
            fullPath.c_str(), w, h, limits::PICTURE_SIDE, limits::PICTURE_SIDE);
        return nullptr;
    }
    // Widened before multiplying, since the product of two ints can overflow.
    if (static_cast<long long>(w) * h > limits::PICTURE_PIXELS) {
        log("texture", "Texture: %s is %d x %d pixels, more than the %lld a picture may hold; not loaded",
            fullPath.c_str(), w, h, limits::PICTURE_PIXELS);
        return nullptr;
    }
    auto* t = new Texture();
    t->path_ = fullPath;
    t->width_ = w;
    t->height_ = h;
    t->autorelease();
    return t;
}

Texture* Texture::createWithPixels(std::vector<uint8_t> rgbaPremultiplied, int width, int height) {
    auto* t = new Texture();
    t->replacePixels(std::move(rgbaPremultiplied), width, height);
    t->autorelease();
    return t;
}

void Texture::replacePixels(std::vector<uint8_t> rgbaPremultiplied, int width, int height) {
    // A 2x3 image needs exactly 24 bytes. A mismatch leaves an empty 0x0 texture, still under a
    // new version.
    if (width < 0 || height < 0 || rgbaPremultiplied.size() != std::size_t(width) * std::size_t(height) * 4) {
        log("texture", "Texture: %zu bytes do not make a %dx%d RGBA image", rgbaPremultiplied.size(), width, height);
        width = height = 0;
        rgbaPremultiplied.clear();
    }
    pixels_ = std::move(rgbaPremultiplied);
    opaque_ = false;
    width_ = width;
    height_ = height;
    version_ = nextVersion();
    // With no rows on record, takeChangedRows() answers false and the whole texture is uploaded.
    rowsSince_ = 0;
}

// Rows run from first up to, but not including, last. Marking 2 to 5 and then 10 to 12 leaves one
// range, 2 to 12.
void Texture::markRowsChanged(int first, int last) {
    first = std::max(0, first);
    last = std::min(height_, last);
    if (first >= last) return;
    if (rowsSince_ == 0) {
        rowsSince_ = version_;
        changedFirst_ = first;
        changedLast_ = last;
    } else {
        changedFirst_ = std::min(changedFirst_, first);
        changedLast_ = std::max(changedLast_, last);
    }
    version_ = nextVersion();
}

bool Texture::takeChangedRows(uint32_t since, int& first, int& last) {
    // The range only serves a copy made at exactly rowsSince_; an older one lacks other changes
    // too. first and last are written even when the answer is false.
    const bool known = rowsSince_ != 0 && rowsSince_ == since;
    first = changedFirst_;
    last = changedLast_;
    rowsSince_ = 0;
    return known;
}

}   // namespace eng
