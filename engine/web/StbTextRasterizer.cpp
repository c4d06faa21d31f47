/*
 * Turns UTF-8 text into sizes and bitmaps with stb_truetype. Both measure() and render() first get
 * a Face from faceFor(), which loads a font once and scales it to the style, and then call
 * layout(), which breaks the text and measures its lines through lineWidth(). render() then walks
 * the lines again to draw the glyphs, so its pen has to move exactly as in lineWidth(). Loaded
 * fonts, and the names that failed to load, are kept in the object.
 */
#include "engine/web/StbTextRasterizer.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb/stb_truetype.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/LineBreaker.h"

namespace eng {

struct StbTextRasterizer::Font {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged, and at the same address, for as long as info is used.
    std::string bytes;
    stbtt_fontinfo info;
};

// Defined here, where Font is complete, because destroying the map of unique_ptr<Font> needs the
// full type.
StbTextRasterizer::StbTextRasterizer() = default;
StbTextRasterizer::~StbTextRasterizer() = default;

bool StbTextRasterizer::faceFor(const TextStyle& style, Face& face) {
    auto found = fonts_.find(style.fontFile);
    if (found == fonts_.end()) {
        // A name that failed once is not tried again, so a missing font is looked up and logged a
        // single time and not on every text drawn.
        if (missing_.count(style.fontFile)) return false;
        FileUtils& files = FileUtils::getInstance();
        const std::string path = files.fullPathForFilename(style.fontFile);
        auto font = std::make_unique<Font>();
        font->bytes = path.empty() ? std::string() : files.getStringFromFile(path);
        const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
        // A collection (.ttc) gives its first face, as SDL_ttf opens it.
        const int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
        if (offset < 0 || !stbtt_InitFont(&font->info, data, offset)) {
            log("text", "cannot open font '%s': %s", style.fontFile.c_str(), path.empty() ? "not found" : "not a font");
            missing_.insert(style.fontFile);
            return false;
        }
        found = fonts_.emplace(style.fontFile, std::move(font)).first;
    }
    const Font& font = *found->second;
    // Whole pixels, and at least 1: 19.6 becomes 20 and 0.3 becomes 1.
    const int size = std::max(1, int(std::lround(style.fontSize)));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    face.font = &font;
    face.scale = stbtt_ScaleForMappingEmToPixels(&font.info, float(size));
    face.ascent = int(std::ceil(ascent * face.scale));
    // The descent is negative below the baseline, so subtracting it adds its depth. With 2048
    // units per em, size 20, ascent 1900, descent -500 and no gap, 2400 units are 23.4 pixels and
    // the skip is 24.
    face.lineSkip = int(std::ceil((ascent - descent + gap) * face.scale));
    return true;
}

// Width in pixels of the line, and in `fitting` how many characters fit in maxWidth.
int StbTextRasterizer::lineWidth(const Face& face, const char* utf8, int maxWidth, int* fitting) const {
    const std::string text(utf8);
    float x = 0;
    int count = 0;
    int previous = 0;
    bool fits = true;
    for (std::size_t at = 0; at < text.size(); at = nextBoundary(text, at)) {
        const int glyph = stbtt_FindGlyphIndex(&face.font->info, int(codePointAt(text, at)));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.font->info, glyph, &advance, &bearing);
        // Kerning depends on the pair, so the first glyph of a line gets none. It is added
        // unrounded, unlike the advance.
        if (previous) x += face.scale * float(stbtt_GetGlyphKernAdvance(&face.font->info, previous, glyph));
        x += std::round(face.scale * float(advance));
        previous = glyph;
        // Half a pixel of tolerance: with maxWidth 100, a pen at 100.4 still fits and one at 100.6
        // does not. After the first character that doesn't fit the count stays put, while the loop
        // goes on to get the full width.
        if (fits && x <= float(maxWidth) + 0.5f) {
            ++count;
        } else {
            fits = false;
        }
    }
    if (fitting) *fitting = count;
    return int(std::lround(x));
}

void StbTextRasterizer::layout(const Face& face, const std::string& utf8, const TextStyle& style,
                               TextLayout& out) const {
    const int wrapWidth = int(std::floor(style.dimensions.width));
    out.lines = breakLines(utf8, wrapWidth, [this, &face](const char* text, int width) {
        int count = 0;
        lineWidth(face, text, width, &count);
        return count;
    });
    int widest = 0;
    for (const std::string& line : out.lines) {
        // Only the width is wanted here, so the limit is 0 and no count is returned. An entry is
        // added for empty lines too, which keeps widths in step with lines.
        const int w = line.empty() ? 0 : lineWidth(face, line.c_str(), 0, nullptr);
        out.widths.push_back(w);
        widest = std::max(widest, w);
    }
    out.textHeight = utf8.empty() ? 0 : int(out.lines.size()) * face.lineSkip;
    // A size given by the style wins over the measured one: 120.2 gives 121, while 0 gives the
    // widest line.
    out.width = style.dimensions.width > 0 ? int(std::ceil(style.dimensions.width)) : widest;
    out.height = style.dimensions.height > 0 ? int(std::ceil(style.dimensions.height)) : out.textHeight;
}

Size StbTextRasterizer::measure(const std::string& utf8, const TextStyle& style) {
    Face face{};
    // Without a usable font the base class supplies the size; render() returns an empty bitmap in
    // that case.
    if (!faceFor(style, face)) return TextRasterizer::measure(utf8, style);
    TextLayout result;
    layout(face, utf8, style, result);
    return Size(float(result.width), float(result.height));
}

TextBitmap StbTextRasterizer::render(const std::string& utf8, const TextStyle& style) {
    TextBitmap bitmap;
    Face face{};
    if (utf8.empty() || !faceFor(style, face)) return bitmap;
    TextLayout result;
    layout(face, utf8, style, result);
    if (result.width <= 0 || result.height <= 0) return bitmap;
    bitmap = blankBitmap(result);
    const int top = textTop(result, style.vAlign);
    const stbtt_fontinfo* info = &face.font->info;
    std::vector<unsigned char> glyphPixels;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        const std::string& line = result.lines[i];
        if (line.empty()) continue;
        float x = 0;
        // Integer division keeps the start on a whole pixel: a line of 50 in a width of 101 starts
        // at 25. A line wider than the bitmap starts left of 0 and is clipped below.
        if (style.hAlign == TextHAlign::CENTER) x = float((result.width - result.widths[i]) / 2);
        if (style.hAlign == TextHAlign::RIGHT) x = float(result.width - result.widths[i]);
        const int baseline = top + int(i) * face.lineSkip + face.ascent;
        int previous = 0;
        for (std::size_t at = 0; at < line.size(); at = nextBoundary(line, at)) {
            const int glyph = stbtt_FindGlyphIndex(info, int(codePointAt(line, at)));
            if (previous) x += face.scale * float(stbtt_GetGlyphKernAdvance(info, previous, glyph));
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The box is relative to the pen and the baseline, with y growing downwards, so y0 is
            // negative for a glyph that rises above the baseline. Glyphs without an outline, such
            // as a space, give an empty box and only move the pen.
            stbtt_GetGlyphBitmapBox(info, glyph, face.scale, face.scale, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                glyphPixels.assign(std::size_t(w) * h, 0);
                stbtt_MakeGlyphBitmap(info, glyphPixels.data(), w, h, w, face.scale, face.scale, glyph);
                const int left = int(std::lround(x)) + x0;
                for (int y = 0; y < h; ++y) {
                    const int by = baseline + y0 + y;
                    // A style with a fixed size can be smaller than its text, so pixels outside
                    // the bitmap are dropped here and in the column check.
                    if (by < 0 || by >= bitmap.height) continue;
                    for (int gx = 0; gx < w; ++gx) {
                        const int bx = left + gx;
                        if (bx < 0 || bx >= bitmap.width) continue;
                        // White text: premultiplied, every channel is the coverage.
                        const uint8_t coverage = glyphPixels[std::size_t(y) * w + gx];
                        // The larger value is kept, because neighbouring glyph boxes may overlap:
                        // a pixel at 200 stays 200 when the next glyph covers it with 0.
                        uint8_t* out = &bitmap.rgba[(std::size_t(by) * bitmap.width + bx) * 4];
                        std::fill(out, out + 4, std::max(out[3], coverage));
                    }
                }
            }
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
            // Rounded as in lineWidth(); any difference would shift centred and right-aligned
            // lines away from their measured widths.
            x += std::round(face.scale * float(advance));
            previous = glyph;
        }
    }
    return bitmap;
}

}   // namespace eng
