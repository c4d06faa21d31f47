/*
 * Owns a framebuffer with a colour texture and a stencil buffer, and rebuilds all three when
 * another size is asked for. resize drops the old objects, creates the new ones and tries two
 * stencil formats in turn; the size is recorded only after the framebuffer proved complete. After
 * a failure everything is zero again, so the next call starts afresh.
 */
#include "engine/gl/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/gl/GLTextureStore.h"

namespace eng {

SceneTarget::~SceneTarget() {
    reset();
}

void SceneTarget::reset() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    // Zeroed names make a second reset harmless and force the next resize to build.
    framebuffer_ = texture_ = stencil_ = 0;
    wide_ = high_ = 0;
}

bool SceneTarget::resize(int wide, int high) {
    if (framebuffer_ && wide == wide_ && high == high_) return true;
    reset();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    texture_ = createTexture();
    // Overrides the linear filters set by createTexture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GLES 2 wants the internal format equal to the pixel format, so the sized GL_RGBA8 is for
    // desktop GL.
    glTexImage2D(GL_TEXTURE_2D, 0, gles_ ? GL_RGBA : GL_RGBA8, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Clipping needs the stencil: packed with depth where the driver has that, on its own where not (GLES 2).
    const bool complete = attachStencil(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, wide, high) ||
                          attachStencil(GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT, wide, high);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    while (glGetError() != GL_NO_ERROR) {
        // A format the driver refused was tried and left behind; the one kept is checked.
    }
    if (!complete) {
        log("gl", "the driver gives no %d x %d off-screen picture with a stencil", wide, high);
        reset();
        return false;
    }
    wide_ = wide;
    high_ = high;
    return true;
}

// Works on the framebuffer bound by resize. On failure it detaches and deletes its renderbuffer,
// so the next format is tried on a clean framebuffer.
bool SceneTarget::attachStencil(GLenum format, GLenum attachment, int wide, int high) {
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, wide, high);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &stencil_);
    stencil_ = 0;
    return false;
}

}   // namespace eng
