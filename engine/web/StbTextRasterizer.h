#pragma once
// TrueType text with stb_truetype for the browser build: the same lines,
// wrapping and alignment as the desktop's SDL2_ttf rasterizer (LineBreaker),
// glyphs scaled to the font size in pixels per em, advances rounded to whole
// pixels and the line skip rounded up, as hinted FreeType gives them.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace eng {

class StbTextRasterizer : public TextRasterizer {
public:
    StbTextRasterizer();
    ~StbTextRasterizer() override;
    StbTextRasterizer(const StbTextRasterizer&) = delete;
    StbTextRasterizer& operator=(const StbTextRasterizer&) = delete;

    Size measure(const std::string& utf8, const TextStyle& style) override;
    TextBitmap render(const std::string& utf8, const TextStyle& style) override;

private:
    struct Font;
    struct Face {
        const Font* font;
        float scale;   // font units to pixels
        int ascent, lineSkip;
    };
    bool faceFor(const TextStyle& style, Face& face);
    int lineWidth(const Face& face, const char* utf8, int maxWidth, int* fitting) const;
    void layout(const Face& face, const std::string& utf8, const TextStyle& style, TextLayout& out) const;

    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
    std::unordered_set<std::string> missing_;
};

}   // namespace eng
