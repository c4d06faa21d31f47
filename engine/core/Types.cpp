/*
 * Holds the out-of-line geometry and the colour and blend constants of the shared value types. The
 * rectangle functions expect sizes that are not negative, as they take origin for the minimum
 * corner.
 */
#include "engine/core/Types.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Touching edges count: x ranges 0 to 10 and 10 to 20 intersect, and intersection() gives them a
// width of 0.
bool Rect::intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& r) const {
    float minX = std::max(getMinX(), r.getMinX()), minY = std::max(getMinY(), r.getMinY());
    float maxX = std::min(getMaxX(), r.getMaxX()), maxY = std::min(getMaxY(), r.getMaxY());
    if (maxX < minX || maxY < minY) return Rect(minX, minY, 0, 0);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

const Rgb Rgb::WHITE{255, 255, 255};
const Rgb Rgb::BLACK{0, 0, 0};
const Rgb Rgb::RED{255, 0, 0};
const Rgb Rgb::GREEN{0, 255, 0};
const Rgb Rgb::BLUE{0, 0, 255};
const Rgb Rgb::YELLOW{255, 255, 0};
const Rgb Rgb::GRAY{166, 166, 166};

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; identity avoids
    // dividing by zero.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    // Scale 2 with tx 10 gives scale 0.5 with tx -5: 20 maps to 50 and back to 20.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since after a rotation any of them can be an extreme.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

const BlendMode BlendMode::ALPHA_PREMULTIPLIED{1, 0x0303};
const BlendMode BlendMode::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
const BlendMode BlendMode::ADDITIVE{0x0302, 1};
const BlendMode BlendMode::DISABLE{1, 0};

}   // namespace eng
