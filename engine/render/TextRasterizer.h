#pragma once
// Turns text into pixels. The desktop backend installs an SDL2_ttf rasterizer
// (it needs no window, so headless runs measure with the real font too); until
// one is installed a fallback estimates sizes and draws nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

enum class TextHAlign { LEFT, CENTER, RIGHT };
enum class TextVAlign { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontFile;   // resolved through FileUtils
    float fontSize = 20;
    Size dimensions;   // 0 x 0 = as large as the text; a width wraps lines
    TextHAlign hAlign = TextHAlign::LEFT;
    TextVAlign vAlign = TextVAlign::TOP;
};

struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;   // premultiplied white text; tint by vertex colour
};

// A text broken into lines and measured, before a rasterizer draws it.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0, height = 0;   // block size in pixels, dimensions applied
    int textHeight = 0;
};

// A cleared bitmap of the layout's block size.
TextBitmap blankBitmap(const TextLayout& layout);
// Where the first line's top sits in the block for a vertical alignment.
int textTop(const TextLayout& layout, TextVAlign vAlign);

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    static TextRasterizer& getInstance();
    static void setInstance(std::unique_ptr<TextRasterizer> rasterizer);

    // Size of the text block in points (dimensions win where given).
    virtual Size measure(const std::string& utf8, const TextStyle& style);
    // Pixels of the text block; empty bitmap when nothing can be drawn.
    virtual TextBitmap render(const std::string& utf8, const TextStyle& style);
};

}   // namespace eng
