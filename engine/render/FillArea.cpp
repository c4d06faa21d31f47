/*
 * Measures the painted area by cutting each triangle of a batch to the clip rectangle and summing
 * what is left. filledAreaOf walks the batch's index triples; clippedTriangleArea sends a triangle
 * through clipBy once per rectangle edge and measures the remaining polygon. Triangles that
 * overlap each other are counted each time, as an overdraw figure needs.
 */
#include "engine/render/FillArea.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/render/DrawBatcher.h"

namespace eng {

namespace {

// A triangle clipped by four half-planes has at most 7 corners.
using Polygon = std::array<Vec2, 8>;

// Keeps the part of the polygon where side(p) >= 0 (Sutherland-Hodgman, one edge).
template <class Side>
std::size_t clipBy(const Polygon& in, std::size_t n, Polygon& out, Side side) {
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& p = in[i];
        const Vec2& q = in[(i + 1) % n];
        const float sp = side(p), sq = side(q);
        if (sp >= 0 && m < out.size()) out[m++] = p;
        if ((sp >= 0) != (sq >= 0) && m < out.size()) {
            // The ends lie on opposite sides, so sp - sq is never zero: sp = 3 and sq = -1 give t
            // = 0.75, three quarters of the way from p to q.
            const float t = sp / (sp - sq);
            out[m++] = Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
        }
    }
    return m;
}

}   // namespace

double clippedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c, const Rect& rect) {
    Polygon poly{a, b, c}, next;
    std::size_t n = 3;
    const float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    n = clipBy(poly, n, next, [x0](const Vec2& p) { return p.x - x0; });
    // Each pass reads what the one before wrote, so the buffers swap roles; after four passes the
    // result is back in poly.
    n = clipBy(next, n, poly, [x1](const Vec2& p) { return x1 - p.x; });
    n = clipBy(poly, n, next, [y0](const Vec2& p) { return p.y - y0; });
    n = clipBy(next, n, poly, [y1](const Vec2& p) { return y1 - p.y; });
    double twice = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % n];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    // The shoelace sum is twice the signed area, 0 when no corner is left; fabs lets triangles
    // wind either way.
    return std::fabs(twice) / 2;
}

double filledAreaOf(const DrawBatch& batch, const Rect& visibleArea) {
    Rect clip = visibleArea;
    if (batch.scissored) clip = clip.size.width > 0 ? clip.intersection(batch.scissor) : batch.scissor;
    const bool clips = clip.size.width > 0;
    double area = 0;
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
        const Vec2& a = batch.vertices[batch.indices[i]].pos;
        const Vec2& b = batch.vertices[batch.indices[i + 1]].pos;
        const Vec2& c = batch.vertices[batch.indices[i + 2]].pos;
        if (clips) {
            area += clippedTriangleArea(a, b, c, clip);
        } else {
            area +=
                std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
        }
    }
    return area;
}

}   // namespace eng
