#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"

namespace eng {

class Texture2D;

// A named region of a texture, as a sprite sheet lists it.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;
    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }            // region in the texture, unrotated size
    bool isRotated() const { return rotated_; }             // stored turned 90° clockwise in the sheet
    const Vec2& getOffset() const { return offset_; }       // trimmed centre minus original centre
    const Size& getOriginalSize() const { return originalSize_; }
    SpriteFrame* clone() const;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

class Sprite : public Node {
public:
    static Sprite* create();                                     // empty sprite, no texture
    static Sprite* create(const std::string& file);              // null when the image is missing
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);   // null when unknown
    ~Sprite() override;

    bool init() override;   // empty sprite
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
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
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_;
};

// Named frames from sprite sheets (XML property lists); see docs/formats.md.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Adds every frame of the sheet; the texture file defaults to the sheet's
    // "textureFileName" or the sheet name with .png. False (and a log line) on a broken sheet.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;   // null when unknown
    bool isSheetLoaded(const std::string& plist) const;
    // Loads the shared sheets an index file lists, one file a line: ".plist"
    // sheets add their frames, ".png" pages (skeleton atlases' shared pages)
    // go into the texture cache. False (and a log line) when it is missing.
    bool addSheetsFromIndex(const std::string& indexFile);
    // The frame a loaded sheet holds under a picture's file name
    // ("UI/widget/close.png"): file pictures are drawn from it when there is one.
    SpriteFrame* getFrameForFile(const std::string& file) const { return getSpriteFrameByName(file); }
    void removeAll();   // every frame and every sheet record

private:
    std::unordered_map<std::string, SpriteFrame*> frames_;             // retained
    std::unordered_map<std::string, std::vector<std::string>> sheets_;   // sheet -> its frame names
};

}  // namespace eng
