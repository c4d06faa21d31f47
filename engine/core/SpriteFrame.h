#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Texture;

// A named region of a texture, as a sprite sheet lists it.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;
    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }       // region in the texture, unrotated size
    bool isRotated() const { return rotated_; }         // stored turned 90° clockwise in the sheet
    const Vec2& getOffset() const { return offset_; }   // trimmed centre minus original centre
    const Size& getOriginalSize() const { return originalSize_; }
    SpriteFrame* clone() const;

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}   // namespace eng
