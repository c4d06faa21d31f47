/*
 * Collects solid shapes as coloured triangles in the node's own space and submits them as one mesh
 * per draw. The public shape methods reduce their input to convex outlines, which addFan appends
 * to vertices_ and indices_ with premultiplied colours. These lists grow until clear() and are not
 * changed by drawing: draw() writes a transformed, faded copy into worldVertices_ and reuses the
 * same indices, so both vertex lists must keep the same order.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nodes/MeshDraw.h"

namespace eng {

namespace {

// Alpha is clamped before it multiplies the colour, so an alpha above 1 cannot brighten it, and
// each channel is clamped again before the byte cast. (1, 0.5, 0, 0.5) becomes (128, 64, 0, 128).
Rgba premultiplied(const RgbaF& c) {
    auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const float a = std::clamp(c.a, 0.f, 1.f);
    return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

constexpr std::size_t MAX_VERTICES = 65535;   // 16-bit indices
constexpr float PI = 3.14159265358979f;

}   // namespace

DrawNode* DrawNode::create() {
    return createInitialized<DrawNode>();
}

// Joins every point to the first one, which fills the outline correctly only if it is convex. Four
// points added at base 4 give triangles 4,5,6 and 4,6,7. The limit is checked before anything is
// appended, so a shape is stored whole or not at all.
void DrawNode::addFan(const Vec2* points, int count, const Rgba& color) {
    if (count < 3) return;
    if (vertices_.size() + std::size_t(count) > MAX_VERTICES) {
        log("draw", "DrawNode: too many vertices, shape dropped");
        return;
    }
    const auto base = uint16_t(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back({points[i], color, {}});
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(uint16_t(base + i));
        indices_.push_back(uint16_t(base + i + 1));
    }
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Rgba& color) {
    const Vec2 quad[4] = {a, b, c, d};
    addFan(quad, 4, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const RgbaF& fill, float borderWidth, const RgbaF& border) {
    if (!points || count < 3) return;
    if (fill.a > 0) addFan(points, count, premultiplied(fill));
    if (borderWidth <= 0 || border.a <= 0) return;
    // Each edge becomes its own bar, with n perpendicular to the edge and half the border wide.
    // For an edge from (0,0) to (10,0) and a width of 2, n is (0,1) and the bar spans y from -1 to
    // 1. Repeated points are skipped because n divides by the length.
    for (int i = 0; i < count; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % count];
        const Vec2 d = q - p;
        const float len = d.length();
        if (len <= 0) continue;
        const Vec2 n(-d.y / len * borderWidth * 0.5f, d.x / len * borderWidth * 0.5f);
        addQuad(p - n, q - n, q + n, p + n, premultiplied(border));
    }
}

void DrawNode::drawSolidPoly(const Vec2* points, int count, const RgbaF& color) {
    drawPolygon(points, count, color, 0, RgbaF{});
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const RgbaF& color) {
    // Three is the fewest points addFan accepts. The first point is not repeated at the end, as
    // the fan closes by itself.
    segments = std::clamp(segments, 3u, 1024u);
    std::vector<Vec2> points(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a = angle + 2 * PI * float(i) / float(segments);
        points[i] = {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
    }
    drawSolidPoly(points.data(), int(segments), color);
}

void DrawNode::drawDot(const Vec2& center, float radius, const RgbaF& color) {
    drawSolidCircle(center, radius, 0, 24, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const RgbaF& color) {
    const Vec2 d = to - from;
    const float len = d.length();
    // With equal ends there is no direction to build a bar from, and the dots alone are drawn.
    if (len > 0) {
        const Vec2 n(-d.y / len * radius, d.x / len * radius);
        addQuad(from - n, to - n, to + n, from + n, premultiplied(color));
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const RgbaF& color) {
    const Vec2 points[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPoly(points, 4, color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (indices_.empty()) return;
    worldVertices_.resize(vertices_.size());
    const float opacity = float(getDisplayedOpacity()) / 255.f;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        Vertex& w = worldVertices_[i];
        w.pos = nodeToWorld.apply(v.pos);
        // Colours are premultiplied, so opacity scales all four channels: a channel of 100 at
        // opacity 128 becomes 50.
        w.color = {uint8_t(v.color.r * opacity), uint8_t(v.color.g * opacity), uint8_t(v.color.b * opacity),
                   uint8_t(v.color.a * opacity)};
        w.uv = {};
    }
    renderer.drawTriangles(meshDraw(worldVertices_, indices_, nullptr, getProgramState(), blend_));
}

}   // namespace eng
