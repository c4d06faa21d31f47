#pragma once
// Solid shapes in the node's own space: filled convex polygons, circles, dots,
// thick segments and rectangles. Everything drawn so far is kept until clear()
// and goes out as one untextured triangle list. Also the usual clipping stencil.
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // A convex polygon; the border (when wider than 0) is drawn centred on its edges.
    void drawPolygon(const Vec2* points, int count, const RgbaF& fill, float borderWidth, const RgbaF& border);
    void drawSolidPoly(const Vec2* points, int count, const RgbaF& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const RgbaF& color);
    void drawDot(const Vec2& center, float radius, const RgbaF& color);
    // A bar of the given half-width with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const RgbaF& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const RgbaF& color);
    void clear();

    const std::vector<Vertex>& getVertices() const { return vertices_; }   // local space
    const std::vector<uint16_t>& getIndices() const { return indices_; }
    void setBlendMode(const BlendMode& blend) { blend_ = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void addFan(const Vec2* points, int count, const Rgba& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Rgba& color);
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> worldVertices_;   // reused every frame
    BlendMode blend_;
};

}   // namespace eng
