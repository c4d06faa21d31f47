/*
 * Sets up the WebGL context on the page's canvas and keeps three sizes in step: the size shown by
 * CSS, the canvas's own pixels and the design size the game works in. create() must succeed before
 * the view is used. After that fitToPage() adapts the pixels to the shown size, and cssToDesign()
 * maps pointer positions through the frame size it last set.
 */
#include "engine/web/WebGLView.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr const char* CANVAS = "#canvas";
// Canvas pixels per design point at most: 1920 x 1080 for the 960 x 540 design.
constexpr double MAX_PIXELS_PER_POINT = 2;
}   // namespace

WebGLView* WebGLView::create(const std::string& viewName, int width, int height) {
    auto* view = new WebGLView();
    if (!view->init(viewName, width, height)) {
        // Drops the half-made view, so that a failed init() leaves nothing for the caller to free.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool WebGLView::init(const std::string& viewName, int width, int height) {
    viewName_ = viewName;
    emscripten_set_canvas_element_size(CANVAS, width, height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = true;
    attributes.antialias = false;
    // Screenshots read the canvas after the frame was handed over.
    attributes.preserveDrawingBuffer = true;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attributes);
    // Handles are positive; zero or a negative value is an error code.
    if (context <= 0) {
        // An older phone or a blocked GPU: the renderer's GLES 2 path needs no more than WebGL 1.
        log("gl", "no WebGL 2 context (error %d); trying WebGL 1", int(context));
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context(CANVAS, &attributes);
    }
    if (context <= 0) {
        log("gl", "no WebGL context (error %d)", int(context));
        return false;
    }
    emscripten_webgl_make_context_current(context);
    context_ = int(context);
    setFrameSize(float(width), float(height));
    return true;
}

Vec2 WebGLView::cssToDesign(double cssX, double cssY) const {
    double shownWide = 0, shownHigh = 0;
    emscripten_get_element_css_size(CANVAS, &shownWide, &shownHigh);
    // CSS pixels are scaled to canvas pixels first: with a frame 1920 wide shown at 960, x = 100
    // becomes 200. A canvas with no shown size uses 1, which avoids dividing by zero.
    const double sx = shownWide > 0 ? frameSize_.width / shownWide : 1.0;
    const double sy = shownHigh > 0 ? frameSize_.height / shownHigh : 1.0;
    return frameToDesign(Vec2(float(cssX * sx), float(cssY * sy)));
}

void WebGLView::fitToPage() {
    double shownWide = 0, shownHigh = 0;
    emscripten_get_element_css_size(CANVAS, &shownWide, &shownHigh);
    // Shown 600 wide at a device ratio of 2, a 960 x 540 design gets 1200 / 960 = 1.25 pixels per
    // point, so 1200 x 675. The height uses the same factor, which keeps the design's shape.
    const double perPoint =
        std::clamp(shownWide * emscripten_get_device_pixel_ratio() / designSize_.width, 1.0, MAX_PIXELS_PER_POINT);
    const float wide = std::round(float(designSize_.width * perPoint));
    const float high = std::round(float(designSize_.height * perPoint));
    // Setting a canvas's size clears it, even to the same value, so an unchanged size must stop
    // here.
    if (wide == frameSize_.width && high == frameSize_.height) return;
    emscripten_set_canvas_element_size(CANVAS, int(wide), int(high));
    setFrameSize(wide, high);
}

}   // namespace eng
