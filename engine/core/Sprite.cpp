/*
 * Draws a region of a texture as a quad and lets that region be replaced from a file, a texture or
 * a sheet frame. Factories return an autoreleased sprite, or null when there is nothing to show or
 * the init fails. The init paths meet in initWithTexture(), which sets texture and region;
 * setSpriteFrame() then adds the trim offset and untrimmed size. draw() turns this state, with the
 * displayed colour and opacity, into four vertices.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/render/Renderer.h"

namespace eng {

Sprite* Sprite::create() {
    return createInitialized<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite();
    if (!texture || !s->initWithTexture(texture, rect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (!frame || !s->initWithSpriteFrame(frame)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getFrame(name);
    if (!frame) {
        log("sprite", "Sprite: unknown sprite frame %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    // Gives back the reference taken in setTexture(); an empty sprite holds none.
    if (texture_) texture_->release();
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithFile(const std::string& file) {
    // An image found in a packed sheet is taken from there; otherwise the texture cache supplies
    // the whole picture.
    if (SpriteFrame* packed = SpriteFrameCache::getInstance().getFrameForFile(file)) return initWithSpriteFrame(packed);
    Texture* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // Needed after initWithTexture(), which left the offset at zero and the content at the trimmed
    // size.
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    if (SpriteFrame* packed = SpriteFrameCache::getInstance().getFrameForFile(file)) {
        setSpriteFrame(packed);
        return;
    }
    // When the image cannot be loaded, the sprite keeps its old texture and region.
    if (Texture* texture = TextureCache::getInstance().addImage(file)) {
        setTexture(texture);
        setTextureRect(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    }
}

void Sprite::setTexture(Texture* texture) {
    // Retain comes before release: setting the texture already held would otherwise free it when
    // this sprite owns the last reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmed) {
    rect_ = rect;
    rectRotated_ = rotated;
    // An earlier trim offset is dropped here, so a caller that has one must set it afterwards, as
    // setSpriteFrame() does.
    frameOffset_ = Vec2();
    setContentSize(untrimmed == Size() ? rect.size : untrimmed);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frameOffset_ = frame->getOffset();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getFrame(frameName);
    if (!frame) {
        log("sprite", "Sprite: unknown sprite frame %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The content size is passed as the original size, so a sprite given this frame gets the same
    // content box.
    return SpriteFrame::create(texture_, rect_, rectRotated_, frameOffset_, contentSize_);
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const float w = rect_.size.width, h = rect_.size.height;
    // The trimmed region sits inside the untrimmed content, shifted by the frame offset.
    float x0 = (contentSize_.width - w) / 2 + frameOffset_.x;
    float y0 = (contentSize_.height - h) / 2 + frameOffset_.y;
    // Flipping also mirrors the region's place within the content: content 100 wide, region 60 and
    // offset 5 give x0 = 25, or 15 when flipped.
    if (flippedX_) x0 = contentSize_.width - x0 - w;
    if (flippedY_) y0 = contentSize_.height - y0 - h;

    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    // Texture coordinates: origin top left of the image. Corners: BL, BR, TL, TR.
    Vec2 uv[4];
    const float rx = rect_.origin.x, ry = rect_.origin.y;
    // In pixels, a rotated region at (10, 20) with w 30 and h 50 spans 50 by 30 in the sheet; its
    // bottom left corner reads from (10, 20) and its top right from (60, 50).
    if (rectRotated_) {
        // Stored turned 90 degrees clockwise: the region is h wide and w high in the sheet.
        uv[0] = {rx / tw, ry / th};
        uv[1] = {rx / tw, (ry + w) / th};
        uv[2] = {(rx + h) / tw, ry / th};
        uv[3] = {(rx + h) / tw, (ry + w) / th};
    } else {
        uv[0] = {rx / tw, (ry + h) / th};
        uv[1] = {(rx + w) / tw, (ry + h) / th};
        uv[2] = {rx / tw, ry / th};
        uv[3] = {(rx + w) / tw, ry / th};
    }
    // The corners keep their places; just their texture coordinates trade sides.
    if (flippedX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flippedY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    const uint8_t a = displayedOpacity_;
    // Colour is premultiplied by opacity in integer arithmetic: 200 at opacity 128 becomes 25600 /
    // 255 = 100.
    const Rgba c{uint8_t(displayedColor_.r * a / 255), uint8_t(displayedColor_.g * a / 255),
                 uint8_t(displayedColor_.b * a / 255), a};
    const Vertex quad[4] = {{nodeToWorld.apply({x0, y0}), c, uv[0]},
                            {nodeToWorld.apply({x0 + w, y0}), c, uv[1]},
                            {nodeToWorld.apply({x0, y0 + h}), c, uv[2]},
                            {nodeToWorld.apply({x0 + w, y0 + h}), c, uv[3]}};
    renderer.drawQuad(texture_, programState_, blend_, quad);
}

}   // namespace eng
