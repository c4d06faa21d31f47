#include "engine/nodes/TextureRegion.h"

#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

namespace eng {

TextureRegion TextureRegion::of(const Sprite& sprite) {
    TextureRegion region;
    region.texture = sprite.getTexture();
    region.rect = sprite.getTextureRect();
    region.rotated = sprite.isTextureRectRotated();
    return region;
}

Vec2 TextureRegion::uvAt(float u, float v) const {
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return {u, 1 - v};
    const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    if (rotated) {
        // Turned clockwise: the image's left edge runs along the region's top,
        // its bottom edge along the region's left.
        return {(rect.origin.x + v * rect.size.height) / w, (rect.origin.y + u * rect.size.width) / h};
    }
    return {(rect.origin.x + u * rect.size.width) / w, (rect.origin.y + (1 - v) * rect.size.height) / h};
}

}   // namespace eng
