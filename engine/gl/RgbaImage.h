#pragma once
// A picture read back from the framebuffer: RGBA bytes, top row first
// (engine/sdl/PngWriter.h writes one as a file).
#include <cstdint>
#include <vector>

namespace eng {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    const uint8_t* at(int x, int yFromTop) const { return &pixels[(std::size_t(yFromTop) * width + x) * 4]; }
};

}   // namespace eng
