#pragma once
// The scaled scene's picture stretched over the window by the CPU, where the
// GL driver is a software rasteriser: read back, each window pixel given its
// nearest scene pixel, uploaded and copied into the window. There a quad over
// the window runs the rasteriser's whole pixel pipeline for each of its pixels
// (about 9 ms for 1920 x 1080 on two threads), while a copy between pictures of
// the window's own pixel format is a memcpy: this way takes about 3 ms.
#include <cstdint>
#include <vector>

#include "engine/gl/GLApi.h"

namespace eng {

class CpuStretch {
public:
    // Whether the driver behind the current context is one this way pays on:
    // a software rasteriser, desktop GL (framebuffer copies and BGRA uploads).
    static bool pays();

    CpuStretch() = default;
    ~CpuStretch();
    CpuStretch(const CpuStretch&) = delete;
    CpuStretch& operator=(const CpuStretch&) = delete;

    // Stretches the picture behind `scene` (its pixels across and down, drawn
    // upside down: the top row first) over the whole `window` framebuffer,
    // left bound. False, with a log line, when the driver gives no picture of
    // the window's size to copy from (nothing is drawn then). The scissor test
    // must be off.
    bool stretch(GLuint scene, int sceneWide, int sceneHigh, GLuint window, int windowWide, int windowHigh);
    // Deletes the GL objects and frees the pixels (a lost context's objects are gone already).
    void reset();

private:
    bool resize(int sceneWide, int sceneHigh, int windowWide, int windowHigh);
    void fillWindowPixels();

    std::vector<uint32_t> scenePixels_;    // the scene drawn upside down, read back: its top row first
    std::vector<uint32_t> windowPixels_;   // the window's picture, the top row first
    std::vector<int> sceneColumns_;        // for each window column, its nearest scene column
    GLuint texture_ = 0, framebuffer_ = 0;
    int sceneWide_ = 0, sceneHigh_ = 0, windowWide_ = 0, windowHigh_ = 0;
};

}   // namespace eng
