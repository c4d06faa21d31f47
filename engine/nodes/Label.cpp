/*
 * Turns a string into one textured quad. Setters that affect layout or glyphs go through
 * styleChanged(), which measures at once but only marks the pixels as stale. The next draw() calls
 * rasterize(), which puts the bitmap in a shared page through place_ or, failing that, in a
 * texture the label owns. Measuring uses points and rasterising uses window pixels, so the quad
 * keeps its size whatever the pixel scale.
 */
#include "engine/nodes/Label.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Texture.h"
#include "engine/render/Renderer.h"

namespace eng {

Label* Label::create() {
    return createInitialized<Label>();
}

Label* Label::createWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                             const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    // The fields are written directly, so the text is measured once with the complete style
    // instead of after every setter.
    Label* label = create();
    label->style_.fontFile = fontFile;
    label->style_.fontSize = fontSize;
    label->style_.dimensions = dimensions;
    label->style_.hAlign = hAlign;
    label->style_.vAlign = vAlign;
    label->text_ = text;
    label->styleChanged();
    return label;
}

Label::~Label() {
    // Balances the retain() in rasterize().
    if (texture_) texture_->release();
    TextPages::getInstance().release(place_);
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    styleChanged();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    styleChanged();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == style_.fontFile) return;
    style_.fontFile = fontFile;
    styleChanged();
}

void Label::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    styleChanged();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    styleChanged();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    if (h == style_.hAlign && v == style_.vAlign) return;
    style_.hAlign = h;
    style_.vAlign = v;
    styleChanged();
}

void Label::styleChanged() {
    textureDirty_ = true;
    // Measured with the unscaled style, so the content size is in points and is known before the
    // first draw. Empty text with set dimensions still goes through the rasterizer.
    setContentSize(text_.empty() && style_.dimensions == Size() ? Size()
                                                                : TextRasterizer::getInstance().measure(text_, style_));
}

namespace {

// Frame pixels per design point, never below 1: a smaller window gains nothing from smaller glyphs.
float windowPixelsPerPoint() {
    const GLView* view = Director::getInstance()->getGLView();
    // The smaller axis decides: scales of 2 and 1.5 give 1.5. Without a view the scale is 1.
    return view ? std::max(1.0f, std::min(view->getScaleX(), view->getScaleY())) : 1.0f;
}

}   // namespace

Size Label::getPictureSize() const {
    if (place_.page) return Size(float(place_.width), float(place_.height));
    return texture_ ? texture_->getContentSize() : Size();
}

void Label::rasterize(float scale) {
    rasterScale_ = scale;
    // Works on a copy so that style_ stays in points. Font and box grow together to keep the
    // wrapping in proportion: size 20 in a box 100 wide becomes 40 in 200 at scale 2.
    TextStyle style = style_;
    style.fontSize *= scale;
    style.dimensions = Size(style_.dimensions.width * scale, style_.dimensions.height * scale);
    TextBitmap bitmap;
    if (!text_.empty()) bitmap = TextRasterizer::getInstance().render(text_, style);
    // The buffer must hold exactly four bytes per pixel, 200 for a 10 x 5 bitmap. Anything else is
    // treated like empty text and leaves no picture.
    const bool drawable = bitmap.width > 0 && bitmap.height > 0 &&
                          bitmap.rgba.size() == std::size_t(bitmap.width) * std::size_t(bitmap.height) * 4;
    if (drawable && TextPages::getInstance().place(place_, bitmap)) {
        if (texture_) texture_->release();
        texture_ = nullptr;
        return;
    }
    // getTexture() looks at the page first, so the old place has to be given up before the label's
    // own texture can be used.
    TextPages::getInstance().release(place_);
    if (!drawable) {
        if (texture_) texture_->release();
        texture_ = nullptr;
    } else if (texture_) {
        // The texture object stays, and with it the reference already held, so no further retain
        // is needed.
        texture_->replacePixels(std::move(bitmap.rgba), bitmap.width, bitmap.height);
    } else {
        texture_ = Texture::createWithPixels(std::move(bitmap.rgba), bitmap.width, bitmap.height);
        if (texture_) texture_->retain();
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const float scale = windowPixelsPerPoint();
    if (textureDirty_ || scale != rasterScale_) {
        // Cleared before rasterising, so text that yields no pixels is not tried again every
        // frame. A change of window scale alone also brings the label here.
        textureDirty_ = false;
        rasterize(scale);
    }
    Texture* texture = getTexture();
    if (!texture) return;
    // Its rectangle of the page, or all of its own texture.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (place_.page) {
        const float page = float(TextPages::PAGE_SIDE);
        // Pixels to page fractions: with a side of 1024, an x of 256 and a width of 128 give u
        // from 0.25 to 0.375.
        u0 = float(place_.x) / page;
        v0 = float(place_.y) / page;
        u1 = float(place_.x + place_.width) / page;
        v1 = float(place_.y + place_.height) / page;
    }
    const Size& size = getContentSize();
    const Rgb& tint = getDisplayedColor();
    // The text colour, the node's tint and both alphas meet here, not in the bitmap, so
    // recolouring or fading needs no new pixels. The colour is multiplied by alpha to suit the
    // premultiplied blend below.
    const float a = float(textColor_.a) * float(getDisplayedOpacity()) / (255.f * 255.f);
    const Rgba color{uint8_t(textColor_.r * tint.r / 255.f * a), uint8_t(textColor_.g * tint.g / 255.f * a),
                     uint8_t(textColor_.b * tint.b / 255.f * a), uint8_t(255 * a)};
    // Node y runs upwards while v runs down the picture, so the bottom corners take v1 and the top
    // ones v0.
    const Vertex quad[4] = {
        {nodeToWorld.apply(Vec2(0, 0)), color, {u0, v1}},
        {nodeToWorld.apply(Vec2(size.width, 0)), color, {u1, v1}},
        {nodeToWorld.apply(Vec2(0, size.height)), color, {u0, v0}},
        {nodeToWorld.apply(Vec2(size.width, size.height)), color, {u1, v0}},
    };
    renderer.drawQuad(texture, getProgramState(), BlendMode::ALPHA_PREMULTIPLIED, quad);
}

}   // namespace eng
