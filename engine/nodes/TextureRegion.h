#pragma once
// The part of a texture a sprite shows, for nodes that draw pieces of it
// (progress timers): maps a point of the displayed image to texture UVs.
#include "engine/core/Types.h"

namespace eng {

class Sprite;
class Texture;

struct TextureRegion {
    const Texture* texture = nullptr;
    Rect rect;              // texture pixels, origin top left, unrotated size
    bool rotated = false;   // stored turned 90° clockwise

    static TextureRegion of(const Sprite& sprite);
    // (u, v) in [0,1]², origin at the bottom left of the displayed image;
    // UV (0,0) is the texture's top-left pixel.
    Vec2 uvAt(float u, float v) const;
};

}   // namespace eng
