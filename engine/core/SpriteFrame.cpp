/*
 * Creates autoreleased frames that each hold a reference to their texture until destroyed, so a
 * frame keeps its texture alive; clone() makes a separate frame over the same texture.
 */
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    if (texture) texture->retain();
    f->texture_ = texture;
    f->rect_ = rectInPixels;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // A default original size means the region was not trimmed.
    f->originalSize_ = originalSize == Size() ? rectInPixels.size : originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

SpriteFrame* SpriteFrame::clone() const {
    return create(texture_, rect_, rotated_, offset_, originalSize_);
}

}   // namespace eng
