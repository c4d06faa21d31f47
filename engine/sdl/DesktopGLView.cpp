/*
 * Opens an SDL window with an OpenGL context and reports the window's size to the engine's view
 * class. Creation tries the listed contexts in order, with a fresh window for each, and keeps the
 * first pair that works; the other methods rely on that window. Teardown goes by which handles are
 * set, so a failed start must leave them null. The frame size is stored and has to be refreshed
 * when the window changes, while the drawable size is asked from SDL on each call.
 */
#include "engine/sdl/DesktopGLView.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

struct ContextRequest {
    int profile, major, minor;
    const char* name;
};

constexpr ContextRequest CONTEXTS[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "GL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 2, 0, "GLES 2"},
};

}   // namespace

DesktopGLView* DesktopGLView::create(const std::string& viewName, int width, int height, bool visible) {
    auto* view = new DesktopGLView();
    if (!view->init(viewName, width, height, visible)) {
        // init has already shut video down and left both handles null, so the destructor will not
        // shut it down a second time.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool DesktopGLView::init(const std::string& viewName, int width, int height, bool visible) {
    viewName_ = viewName;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("gl", "no video: %s", SDL_GetError());
        return false;
    }
    // BL_GL_CONTEXT=gles2 skips the desktop profile, to try the GLES 2 path on a desktop.
    const char* wanted = SDL_getenv("BL_GL_CONTEXT");
    const bool onlyGLES = wanted && SDL_strcmp(wanted, "gles2") == 0;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    for (const ContextRequest& request : CONTEXTS) {
        if (onlyGLES && request.profile != SDL_GL_CONTEXT_PROFILE_ES) continue;
        // Drops what the previous attempt asked for; SDL reads these attributes when the window is
        // made, so they must be set before it.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // The window is made per attempt: its pixel format belongs to the context kind.
        window_ =
            SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) {
            log("gl", "no window: %s", SDL_GetError());
            break;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
            // Creating the context also makes it current, so GL can be called from here on.
            log("gl", "%s context: %s", request.name, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
            break;
        }
        log("gl", "no %s context: %s", request.name, SDL_GetError());
        SDL_DestroyWindow(window_);
        // Keeps the destructor from destroying this window again when the last attempt fails.
        window_ = nullptr;
    }
    if (!context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Frames are paced by the host's clock, not by the display's refresh.
    SDL_GL_SetSwapInterval(0);
    // The driver may grant less than was asked for, so the real count is read back; a shortfall is
    // logged but does not fail the start.
    GLint stencilBits = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    if (stencilBits < 8) {
        log("gl", "only %d stencil bits: clipping nodes will not clip", stencilBits);
    }
    updateFrameSize();
    return true;
}

DesktopGLView::~DesktopGLView() {
    // The context goes before its window, and video is shut down last.
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (context_ || window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void DesktopGLView::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void DesktopGLView::getDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopGLView::updateFrameSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    setFrameSize(float(width), float(height));
}

void DesktopGLView::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateFrameSize();
}

bool DesktopGLView::isFullscreen() const {
    // The desktop mask contains the plain full-screen bit, so either kind of full screen gives
    // true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}   // namespace eng
