#pragma once
// A textured quad node: a whole texture, a region of one, or a sprite-sheet frame.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/SpriteFrame.h"

namespace eng {

class Texture;

class Sprite : public Node {
public:
    static Sprite* create();                          // empty sprite, no texture
    static Sprite* create(const std::string& file);   // null when the image is missing
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithFrameName(const std::string& name);   // null when unknown
    ~Sprite() override;

    bool init() override;   // empty sprite
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect, bool rotated = false, const Size& untrimmed = Size());
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const;   // a new autoreleased frame for the current region
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(const BlendMode& blend) { blend_ = blend; }
    const BlendMode& getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_;
};

}   // namespace eng
