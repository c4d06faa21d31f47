#pragma once
// The page's canvas as the game's window: a WebGL 2 context (WebGL 1 where
// there is no 2) with 8 stencil bits on the canvas "#canvas". The page sizes
// the canvas with CSS; its pixels follow the shown size times the device
// pixel ratio, from the design size up to twice it (a phone-class GPU fills
// that at 50 frames per second), at the design's shape. Input is mapped from
// the canvas's shown size.
#include <string>

#include "engine/core/GLView.h"

namespace eng {

class WebGLView : public GLView {
public:
    // Null (and a log line) when the browser gives no WebGL context at all.
    static WebGLView* create(const std::string& viewName, int width, int height);
    bool isOpenGLReady() const override { return context_ != 0; }
    // Canvas pixels per CSS pixel, for mapping a pointer given in CSS pixels.
    Vec2 cssToDesign(double cssX, double cssY) const;
    // Sizes the canvas's pixels (and the frame) for its shown size and the device pixel ratio.
    void fitToPage();

private:
    WebGLView() = default;
    bool init(const std::string& viewName, int width, int height);
    int context_ = 0;
};

}   // namespace eng
