#pragma once
// The desktop window: an SDL2 window with a GL 3.3 core context (GLES 2 when
// that is all the driver offers), 8 stencil bits, resizable, full screen on
// request. The design area is stretched over the whole window (exact fit).
#include <string>

#include "engine/core/Director.h"

struct SDL_Window;

namespace eng {

class DesktopGLView : public GLView {
public:
    // Null (and a log line) when no window or GL context can be made.
    static DesktopGLView* create(const std::string& viewName, int width, int height, bool visible = true);
    ~DesktopGLView() override;

    void swapBuffers() override;
    bool isOpenGLReady() const override { return context_ != nullptr; }
    bool isGLES() const { return gles_; }
    SDL_Window* getWindow() const { return window_; }
    // Window size in pixels of the GL drawable (the viewport).
    void getDrawableSize(int& width, int& height) const;
    // Takes the window's current size as the frame size (after a resize).
    void updateFrameSize();
    void toggleFullscreen();
    bool isFullscreen() const;

private:
    DesktopGLView() = default;
    bool init(const std::string& viewName, int width, int height, bool visible);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
};

}   // namespace eng
