#pragma once
// TrueType text with SDL2_ttf: lines broken at '\n' and, given a width, wrapped
// at spaces or between CJK characters; aligned inside the dimensions. Needs no
// window, so headless runs measure with the real font as well.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // False when SDL_ttf could not start; the rasterizer then only estimates.
    bool isReady() const { return ready_; }
    Size measure(const std::string& utf8, const TextStyle& style) override;
    TextBitmap render(const std::string& utf8, const TextStyle& style) override;

    // The text split into the lines it is drawn as (exposed for tests).
    std::vector<std::string> layoutLines(const std::string& utf8, const TextStyle& style);

private:
    TTF_Font* fontFor(const TextStyle& style);
    void layout(TTF_Font* font, const std::string& utf8, const TextStyle& style, TextLayout& out);

    bool ready_ = false;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_set<std::string> missing_;
};

}   // namespace eng
