#pragma once
// Text in a TrueType font. Measures through the installed TextRasterizer when
// the text or style changes and rasterises lazily, on the first draw after a
// change, so setting the same text every frame costs nothing. The pixels are
// made at the window's pixels per design point (a window or canvas larger than
// the design size, a phone's dense screen), so text stays sharp when the
// picture is scaled up; its size in points does not change. The pixels go
// into the shared text pages (TextPages), so that labels batch together; a
// label too large for a page has a texture of its own.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/TextPages.h"
#include "engine/render/TextRasterizer.h"

namespace eng {

class Texture;

class Label : public Node {
public:
    static Label* create();
    static Label* createWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                                 const Size& dimensions = Size(), TextHAlign hAlign = TextHAlign::LEFT,
                                 TextVAlign vAlign = TextVAlign::TOP);
    ~Label() override;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    // 0 x 0 = as large as the text; a width wraps lines.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setAlignment(TextHAlign h, TextVAlign v);
    void setHorizontalAlignment(TextHAlign h) { setAlignment(h, style_.vAlign); }
    void setVerticalAlignment(TextVAlign v) { setAlignment(style_.hAlign, v); }
    TextHAlign getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlign getVerticalAlignment() const { return style_.vAlign; }
    // The glyphs' own colour; the node colour and opacity tint it further.
    void setTextColor(const Rgba& color) { textColor_ = color; }
    const Rgba& getTextColor() const { return textColor_; }
    const TextStyle& getStyle() const { return style_; }
    // The texture its pixels are in (a text page, or its own); null until drawn with a real rasterizer.
    Texture* getTexture() const { return place_.page ? place_.page : texture_; }
    // Its picture's size in pixels (0 x 0 before it is drawn).
    Size getPictureSize() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void styleChanged();
    std::string text_;
    TextStyle style_;
    Rgba textColor_;
    void rasterize(float scale);
    Texture* texture_ = nullptr;   // its own, when it is in no page
    TextPlace place_;
    bool textureDirty_ = true;
    float rasterScale_ = 1;   // pixels per point the texture was made at
};

}   // namespace eng
