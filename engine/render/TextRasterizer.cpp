/*
 * Holds the one rasterizer in use, which callers reach through getInstance() and a backend
 * replaces through setInstance(). Until then the base class stands in, estimating sizes from code
 * point counts without opening a font. Two layout helpers serve rasterizers that do draw.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>

namespace eng {

TextBitmap blankBitmap(const TextLayout& layout) {
    TextBitmap bitmap;
    bitmap.width = layout.width;
    bitmap.height = layout.height;
    bitmap.rgba.assign(std::size_t(bitmap.width) * bitmap.height * 4, 0);
    return bitmap;
}

// Text taller than its block gives a negative top: height 20 with text 30 centred gives -5.
int textTop(const TextLayout& layout, TextVAlign vAlign) {
    if (vAlign == TextVAlign::CENTER) return (layout.height - layout.textHeight) / 2;
    if (vAlign == TextVAlign::BOTTOM) return layout.height - layout.textHeight;
    return 0;
}

namespace {

std::unique_ptr<TextRasterizer>& slot() {
    static std::unique_ptr<TextRasterizer> instance = std::make_unique<TextRasterizer>();
    return instance;
}

// Advance of one code point in the estimate: narrow for ASCII, square for the rest (CJK).
float advanceOf(unsigned char lead, float fontSize) {
    return lead < 0x80 ? fontSize * 0.5f : fontSize;
}

}   // namespace

TextRasterizer& TextRasterizer::getInstance() {
    return *slot();
}

// Null brings the estimating fallback back. The old rasterizer is destroyed here, so references
// from getInstance() must not be kept across this call.
void TextRasterizer::setInstance(std::unique_ptr<TextRasterizer> rasterizer) {
    slot() = rasterizer ? std::move(rasterizer) : std::make_unique<TextRasterizer>();
}

Size TextRasterizer::measure(const std::string& utf8, const TextStyle& style) {
    const float lineHeight = style.fontSize * 1.2f;
    const float wrap = style.dimensions.width;
    float width = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;   // continuation byte
        if (c == '\n') {
            width = std::max(width, line);
            line = 0;
            ++lines;
            continue;
        }
        const float advance = advanceOf(c, style.fontSize);
        // Breaks between any two code points, not at words. At size 20 and wrap 25, "abc" reaches
        // 30 and becomes two lines, 48 high. The line > 0 test keeps a character wider than the
        // wrap from leaving an empty line before it.
        if (wrap > 0 && line + advance > wrap && line > 0) {
            width = std::max(width, line);
            line = 0;
            ++lines;
        }
        line += advance;
    }
    width = std::max(width, line);
    Size size(width, utf8.empty() ? 0 : lines * lineHeight);
    if (style.dimensions.width > 0) size.width = style.dimensions.width;
    if (style.dimensions.height > 0) size.height = style.dimensions.height;
    return size;
}

TextBitmap TextRasterizer::render(const std::string&, const TextStyle&) {
    return {};
}

}   // namespace eng
