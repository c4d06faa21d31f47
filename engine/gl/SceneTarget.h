#pragma once
// An off-screen picture with a stencil buffer that a frame can be drawn into
// in place of the window: the scene at fewer pixels than the window has, or a
// picture the renderer keeps of it. Its colour is a texture sampled nearest:
// drawn back pixel for pixel, or stretched over the window with each window
// pixel showing the scene pixel under its centre (sharp, and the cheapest
// stretch a software rasteriser draws).
#include "engine/gl/GLApi.h"

namespace eng {

class SceneTarget {
public:
    explicit SceneTarget(bool gles) : gles_(gles) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the picture this size (nothing to do when it is); false, with a log
    // line, when the driver gives no complete framebuffer (nothing is kept then).
    // Leaves the framebuffer that was bound bound.
    bool resize(int wide, int high);
    // Deletes the GL objects (a lost context's are gone already).
    void reset();

    GLuint framebuffer() const { return framebuffer_; }
    GLuint texture() const { return texture_; }

private:
    bool attachStencil(GLenum format, GLenum attachment, int wide, int high);

    bool gles_;
    GLuint framebuffer_ = 0, texture_ = 0, stencil_ = 0;
    int wide_ = 0, high_ = 0;
};

}   // namespace eng
