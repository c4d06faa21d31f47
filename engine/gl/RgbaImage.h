#pragma once
// A picture read back from the framebuffer: RGBA bytes, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    const uint8_t* at(int x, int yFromTop) const { return &pixels[(std::size_t(yFromTop) * width + x) * 4]; }
    // Writes a PNG; false (and a log line) when the file cannot be written.
    bool savePng(const std::string& path) const;
};

}  // namespace eng
