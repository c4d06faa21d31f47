#pragma once
// How many pixels a batch paints: the area of its triangles inside its
// scissor box and the visible area, in world units. Summed over a frame and
// divided by the visible area it is the frame's overdraw in screen layers.
#include "engine/core/Types.h"

namespace eng {

struct DrawBatch;

// Area of triangle abc inside the rectangle.
double clippedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c, const Rect& rect);
// The batch's painted area; an empty visible area clips nothing but the scissor box.
double filledAreaOf(const DrawBatch& batch, const Rect& visibleArea);

}   // namespace eng
