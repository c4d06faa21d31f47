#pragma once
// Image files for tests that only need real sizes: a PNG signature and IHDR
// chunk are all the headless engine reads.
#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

inline void writePngHeader(const std::string& path, uint32_t width, uint32_t height) {
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [](std::ofstream& out, uint32_t v) {
        const unsigned char b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(signature), 8);
    be32(out, 13);
    out.write("IHDR", 4);
    be32(out, width);
    be32(out, height);
    const unsigned char rest[5] = {8, 6, 0, 0, 0};   // 8-bit RGBA
    out.write(reinterpret_cast<const char*>(rest), 5);
    be32(out, 0);   // CRC, unchecked
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}   // namespace testsupport
