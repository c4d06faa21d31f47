/*
 * Cuts a pie slice or a rectangle out of a sprite's picture and draws it as triangles. Setters
 * only record values and set dirty_; rebuild() then makes triangles_ in the sprite's unit square,
 * when either draw() or getShapeTriangles() next needs them. draw() uses each normalised point
 * twice, scaled by the content size for its position and through TextureRegion for its UV, so the
 * picture stays in place while the shape grows. The sprite is retained as a source of texture,
 * colour and state.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"
#include "engine/nodes/MeshDraw.h"
#include "engine/nodes/TextureRegion.h"

namespace eng {

namespace {

constexpr float TWO_PI = 6.28318530717959f;

// Clockwise angle from straight up, in [0, 2π).
float clockwiseAngle(const Vec2& d) {
    // The arguments are swapped from the usual atan2(y, x) to measure from straight up: (1,0)
    // gives π/2, and (-1,0) gives -π/2, wrapped to 3π/2. A zero vector gives 0.
    float a = std::atan2(d.x, d.y);
    if (a < 0) a += TWO_PI;
    return a;
}

// Where a ray from m (inside the unit square) at the given clockwise angle leaves the square.
Vec2 boundaryAt(const Vec2& m, float angle) {
    const Vec2 dir(std::sin(angle), std::cos(angle));
    // The nearest side in the ray's direction wins. From (0.5, 0.5) at π/2, t is 0.5 and the
    // result (1, 0.5). Nearly parallel sides are left out to avoid dividing by almost zero, and
    // the final clamp removes rounding error.
    float t = 1e9f;
    if (dir.x > 1e-6f) t = std::min(t, (1 - m.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -m.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1 - m.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -m.y / dir.y);
    return {std::clamp(m.x + dir.x * t, 0.f, 1.f), std::clamp(m.y + dir.y * t, 0.f, 1.f)};
}

// Keeps the span [lo, hi] inside [0, 1] by sliding it, not shrinking it.
void slideInsideUnit(float& lo, float& hi) {
    // A span of -0.2 to 0.3 becomes 0 to 0.5. Spans passed in must be no longer than 1, or the
    // second step could push lo below 0.
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
}

}   // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // The new sprite is retained before the old one is released, in case the old one holds the
    // last other reference to it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
    dirty_ = true;
}

void ProgressTimer::setType(Type type) {
    if (type != type_) dirty_ = true;
    type_ = type;
}

void ProgressTimer::setPercentage(float percent) {
    // Clamping comes before the comparison, so going from 100 to 120 causes no rebuild.
    percent = std::clamp(percent, 0.f, 100.f);
    if (percent != percent_) dirty_ = true;
    percent_ = percent;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
    dirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
    dirty_ = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    if (reverse != reverse_) dirty_ = true;
    reverse_ = reverse;
}

const std::vector<Vec2>& ProgressTimer::getShapeTriangles() {
    if (dirty_) rebuild();
    return triangles_;
}

void ProgressTimer::rebuild() {
    dirty_ = false;
    triangles_.clear();
    // An empty list is a valid result, and draw() stops on it.
    if (percent_ <= 0) return;
    if (type_ == Type::RADIAL) {
        buildRadial();
    } else {
        buildBar();
    }
}

void ProgressTimer::buildRadial() {
    // Sweep in a clockwise frame; the reverse sweep is its mirror about x = m.x.
    const Vec2 m = reverse_ ? Vec2(1 - midpoint_.x, midpoint_.y) : midpoint_;
    const float sweep = TWO_PI * percent_ / 100.f;
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};   // clockwise from the top right
    // Room for the start, four corners and the end.
    Vec2 outline[6];
    int n = 0;
    outline[n++] = {m.x, 1};
    for (const Vec2& c : corners) {
        const float a = clockwiseAngle(c - m);
        // Corners inside the sweep are added in clockwise order. At 25% around the centre only
        // (1,1) qualifies, giving the outline (0.5,1), (1,1), (1,0.5) and two triangles. A corner
        // at angle 0 lies on the starting ray and is left out.
        if (a > 0 && a < sweep) outline[n++] = c;
    }
    // A full sweep ends exactly on its starting point, so rounding leaves no gap.
    outline[n++] = percent_ >= 100 ? Vec2(m.x, 1) : boundaryAt(m, sweep);
    for (int i = 0; i + 1 < n; ++i) {
        Vec2 a = outline[i], b = outline[i + 1], mid = m;
        if (reverse_) {
            a.x = 1 - a.x;
            b.x = 1 - b.x;
            mid.x = 1 - mid.x;
            std::swap(a, b);   // keep the winding of the mirrored fan
        }
        triangles_.insert(triangles_.end(), {mid, a, b});
    }
}

void ProgressTimer::buildBar() {
    const float alpha = percent_ / 100.f;
    // Half the rectangle's size on each axis; rate 0 keeps the axis full. With rate (1,0) at 25%
    // the offset is (0.125, 0.5). Around midpoint (0, 0.5) x then runs from -0.125 to 0.125 and
    // slides to 0 to 0.25, so the bar grows from the left edge.
    const Vec2 offset((1 - barChangeRate_.x + alpha * barChangeRate_.x) * 0.5f,
                      (1 - barChangeRate_.y + alpha * barChangeRate_.y) * 0.5f);
    Vec2 lo = midpoint_ - offset, hi = midpoint_ + offset;
    slideInsideUnit(lo.x, hi.x);
    slideInsideUnit(lo.y, hi.y);
    triangles_.insert(triangles_.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->getTexture()) return;   // like the sprite itself, nothing without a picture
    if (dirty_) rebuild();
    if (triangles_.empty()) return;
    const TextureRegion region = TextureRegion::of(*sprite_);
    const Size size = getContentSize();
    const Rgb& c = sprite_->getColor();
    // The sprite's own opacity and the timer's multiply, and the colour is premultiplied with the
    // result.
    const float alpha = float(sprite_->getOpacity()) * float(getDisplayedOpacity()) / (255.f * 255.f);
    const Rgba color{uint8_t(c.r * alpha), uint8_t(c.g * alpha), uint8_t(c.b * alpha), uint8_t(255 * alpha)};
    vertices_.resize(triangles_.size());
    indices_.resize(triangles_.size());
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        const Vec2& p = triangles_[i];
        vertices_[i] = {nodeToWorld.apply(Vec2(p.x * size.width, p.y * size.height)), color, region.uvAt(p.x, p.y)};
        // Triangles share no vertices, so the indices simply count up; the largest shape, five
        // radial triangles, needs 15.
        indices_[i] = uint16_t(i);
    }
    renderer.drawTriangles(
        meshDraw(vertices_, indices_, region.texture, sprite_->getProgramState(), sprite_->getBlendMode()));
}

}   // namespace eng
