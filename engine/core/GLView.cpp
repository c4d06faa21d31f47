/*
 * Converts between window pixels and design points. Only the two sizes and the policy are stored;
 * fitOf() works out scale and offsets at each query, so nothing needs refreshing after a resize.
 */
#include "engine/core/GLView.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace eng {

GLView* GLView::create(const std::string& viewName) {
    GLView* view = new GLView();
    view->viewName_ = viewName;
    view->autorelease();
    return view;
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    GLView* view = create(viewName);
    view->frameSize_ = rect.size;
    return view;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
}

void GLView::setDesignSize(float width, float height, ScreenFit policy) {
    // fitOf() divides by the design size, so a bad size is refused and the old size and policy
    // stay.
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
}

namespace {
struct Fit {
    float sx, sy, offsetX, offsetY;
};

Fit fitOf(const Size& frame, const Size& design, ScreenFit policy) {
    float sx = frame.width / design.width, sy = frame.height / design.height;
    if (policy == ScreenFit::EXACT_FIT) return {sx, sy, 0, 0};
    // A 1920x1200 frame over a 960x540 design has sx 2 and sy 2.22. SHOW_ALL takes 2 and leaves 60
    // pixels above and below; NO_BORDER takes 2.22 and crops about 107 pixels on each side.
    float s = policy == ScreenFit::SHOW_ALL ? std::min(sx, sy) : std::max(sx, sy);
    return {s, s, (frame.width - design.width * s) / 2, (frame.height - design.height * s) / 2};
}
}   // namespace

float GLView::getScaleX() const {
    return fitOf(frameSize_, designSize_, policy_).sx;
}

float GLView::getScaleY() const {
    return fitOf(frameSize_, designSize_, policy_).sy;
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
    Fit f = fitOf(frameSize_, designSize_, policy_);
    // Frame y runs down from the top and design y up from the bottom, hence the subtraction.
    return Vec2((p.x - f.offsetX) / f.sx, designSize_.height - (p.y - f.offsetY) / f.sy);
}

}   // namespace eng
