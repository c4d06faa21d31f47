#include "engine/gl/CpuStretch.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
constexpr GLenum WINDOW_ORDER = GL_RGBA;   // unused: the page never stretches on the CPU
#else
// The window's own byte order: a copy into it needs no conversion.
constexpr GLenum WINDOW_ORDER = GL_BGRA;
#endif

bool isSoftwareRasteriser(const char* renderer) {
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"}) {
        if (std::strstr(renderer, name)) return true;
    }
    return false;
}

// The nearest of `from` pixels to the centre of pixel `at` of `to` pixels over the same length.
int nearest(int at, int to, int from) {
    return int((2 * int64_t(at) + 1) * from / (2 * int64_t(to)));
}

}   // namespace

bool CpuStretch::pays() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl() && isSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
#endif
}

CpuStretch::~CpuStretch() {
    reset();
}

void CpuStretch::reset() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    sceneWide_ = sceneHigh_ = windowWide_ = windowHigh_ = 0;
    scenePixels_ = {};
    windowPixels_ = {};
    sceneColumns_ = {};
}

bool CpuStretch::resize(int sceneWide, int sceneHigh, int windowWide, int windowHigh) {
    if (framebuffer_ && sceneWide == sceneWide_ && sceneHigh == sceneHigh_ && windowWide == windowWide_ &&
        windowHigh == windowHigh_) {
        return true;
    }
    reset();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Unsized, so that the driver keeps the pixels in the order they come in: the window's.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, windowWide, windowHigh, 0, WINDOW_ORDER, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log("gl", "no %d x %d picture to stretch the scene into: it is drawn over the window", windowWide, windowHigh);
        reset();
        return false;
    }
    scenePixels_.resize(std::size_t(sceneWide) * std::size_t(sceneHigh));
    windowPixels_.resize(std::size_t(windowWide) * std::size_t(windowHigh));
    sceneColumns_.resize(std::size_t(windowWide));
    for (int x = 0; x < windowWide; ++x) sceneColumns_[std::size_t(x)] = nearest(x, windowWide, sceneWide);
    sceneWide_ = sceneWide;
    sceneHigh_ = sceneHigh;
    windowWide_ = windowWide;
    windowHigh_ = windowHigh;
    return true;
}

void CpuStretch::fillWindowPixels() {
    const std::size_t wide = std::size_t(windowWide_);
    int lastRow = -1;
    for (int y = 0; y < windowHigh_; ++y) {
        uint32_t* to = windowPixels_.data() + std::size_t(y) * wide;
        const int row = nearest(y, windowHigh_, sceneHigh_);
        if (row == lastRow) {
            std::copy_n(to - wide, wide, to);   // the same scene row as the window row above
            continue;
        }
        const uint32_t* from = scenePixels_.data() + std::size_t(row) * std::size_t(sceneWide_);
        for (std::size_t x = 0; x < wide; ++x) to[x] = from[sceneColumns_[x]];
        lastRow = row;
    }
}

bool CpuStretch::stretch(GLuint scene, int sceneWide, int sceneHigh, GLuint window, int windowWide, int windowHigh) {
    if (!resize(sceneWide, sceneHigh, windowWide, windowHigh)) {
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    glReadPixels(0, 0, sceneWide, sceneHigh, WINDOW_ORDER, GL_UNSIGNED_BYTE, scenePixels_.data());
    fillWindowPixels();
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, windowWide, windowHigh, WINDOW_ORDER, GL_UNSIGNED_BYTE,
                    windowPixels_.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    // The picture's first row (its top) onto the window's top row: a window keeps its top row first, so
    // the driver copies the rows as they lie, without drawing.
    glBlitFramebuffer(0, 0, windowWide, windowHigh, 0, windowHigh, windowWide, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    return true;
}

}   // namespace eng
