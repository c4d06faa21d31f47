#pragma once
// Small value types shared by every engine module: points, sizes, rectangles,
// colours and the 2D affine transform used for world transforms.
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const;
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }
    bool containsPoint(const Vec2& p) const;   // edges included
    bool intersectsRect(const Rect& r) const;
    bool containsRect(const Rect& r) const {   // edges included
        return r.getMinX() >= getMinX() && r.getMaxX() <= getMaxX() && r.getMinY() >= getMinY() &&
               r.getMaxY() <= getMaxY();
    }
    Rect unionWith(const Rect& r) const {   // inline: the renderer calls it for every draw
        const float minX = r.getMinX() < getMinX() ? r.getMinX() : getMinX();
        const float minY = r.getMinY() < getMinY() ? r.getMinY() : getMinY();
        const float maxX = getMaxX() < r.getMaxX() ? r.getMaxX() : getMaxX();
        const float maxY = getMaxY() < r.getMaxY() ? r.getMaxY() : getMaxY();
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    Rect intersection(const Rect& r) const;   // empty (0 size) when apart
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Rgb WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct RgbaF {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const RgbaF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Column-major 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This, then parent. Inline: every node, bone and skeleton slot drawn takes one a frame.
    AffineTransform concat(const AffineTransform& p) const {
        return {p.a * a + p.c * b, p.b * a + p.d * b,          p.a * c + p.c * d,
                p.b * c + p.d * d, p.a * tx + p.c * ty + p.tx, p.b * tx + p.d * ty + p.ty};
    }
    AffineTransform inverse() const;
    Rect applyToRect(const Rect& r) const;   // bounding box of the transformed rectangle
};

struct BlendMode {
    // GL blend factors, kept as plain numbers so the core needs no GL header.
    uint32_t src = 1;        // GL_ONE (textures are premultiplied)
    uint32_t dst = 0x0303;   // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendMode& o) const { return src == o.src && dst == o.dst; }
    static const BlendMode ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE, DISABLE;
};

}   // namespace eng
