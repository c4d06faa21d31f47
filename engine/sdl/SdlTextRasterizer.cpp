/*
 * Turns UTF-8 text into white, premultiplied RGBA bitmaps and measures it, using fonts opened
 * through SDL_ttf. Measuring, line splitting and rendering each take a font from fontFor() and
 * pass it to layout(), so they work from the same lines and box. Opened fonts stay cached by file
 * and rounded size until the destructor closes them. Without a usable font, measure() falls back
 * to the base class, layoutLines() gives no lines and render() returns a default bitmap.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/LineBreaker.h"

namespace eng {

SdlTextRasterizer::SdlTextRasterizer() {
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        log("text", "SDL_ttf does not start: %s", TTF_GetError());
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit().
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (ready_) {
        TTF_Quit();
    }
}

TTF_Font* SdlTextRasterizer::fontFor(const TextStyle& style) {
    if (!ready_) {
        return nullptr;
    }
    // Sizes are rounded before they become part of the key, so 17.6 and 18.2 share one font under
    // "@18". The floor of 1 keeps a zero or negative size from reaching TTF_OpenFont().
    const int size = std::max(1, int(std::lround(style.fontSize)));
    std::string key = style.fontFile + '@' + std::to_string(size);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    // Failures are remembered by file alone, so after one failed open no further size of that file
    // is tried or logged. Sizes opened earlier are still served, because fonts_ is searched first.
    if (missing_.count(style.fontFile)) {
        return nullptr;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(style.fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!font) {
        log("text", "cannot open font '%s': %s", style.fontFile.c_str(), path.empty() ? "not found" : TTF_GetError());
        missing_.insert(style.fontFile);
        return nullptr;
    }
    fonts_.emplace(std::move(key), font);
    return font;
}

// Appends to out.widths, so out must be a fresh TextLayout; widths[i] then belongs to lines[i].
void SdlTextRasterizer::layout(TTF_Font* font, const std::string& utf8, const TextStyle& style, TextLayout& out) {
    const int wrapWidth = int(std::floor(style.dimensions.width));
    // The line breaker asks through this callback how many characters from the start of text fit
    // into width.
    out.lines = breakLines(utf8, wrapWidth, [font](const char* text, int width) {
        int extent = 0, count = 0;
        TTF_MeasureUTF8(font, text, width, &extent, &count);
        return count;
    });
    int widest = 0;
    for (const std::string& line : out.lines) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        out.widths.push_back(w);
        widest = std::max(widest, w);
    }
    out.textHeight = utf8.empty() ? 0 : int(out.lines.size()) * TTF_FontLineSkip(font);
    // A positive dimension fixes that side of the box, rounded up: 120.5 gives 121. Otherwise the
    // side shrinks to the text, so three lines with a line skip of 20 are 60 high.
    out.width = style.dimensions.width > 0 ? int(std::ceil(style.dimensions.width)) : widest;
    out.height = style.dimensions.height > 0 ? int(std::ceil(style.dimensions.height)) : out.textHeight;
}

std::vector<std::string> SdlTextRasterizer::layoutLines(const std::string& utf8, const TextStyle& style) {
    TextLayout result;
    if (TTF_Font* font = fontFor(style)) {
        layout(font, utf8, style, result);
    }
    return result.lines;
}

Size SdlTextRasterizer::measure(const std::string& utf8, const TextStyle& style) {
    TTF_Font* font = fontFor(style);
    if (!font) {
        return TextRasterizer::measure(utf8, style);
    }
    TextLayout result;
    layout(font, utf8, style, result);
    return Size(float(result.width), float(result.height));
}

TextBitmap SdlTextRasterizer::render(const std::string& utf8, const TextStyle& style) {
    TextBitmap bitmap;
    TTF_Font* font = fontFor(style);
    if (!font || utf8.empty()) {
        return bitmap;
    }
    TextLayout result;
    layout(font, utf8, style, result);
    if (result.width <= 0 || result.height <= 0) {
        return bitmap;
    }
    bitmap = blankBitmap(result);
    const int top = textTop(result, style.vAlign);
    const int lineSkip = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        if (result.lines[i].empty()) continue;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, result.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        // RGBA32 fixes the byte order on every platform, which is why the alpha can be read at
        // byte 3 of each pixel below.
        SDL_Surface* line = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (drawn) SDL_FreeSurface(drawn);
        if (!line) continue;
        int left = 0;
        // A line wider than the box gets a negative offset: 130 in a box of 100 starts at -15 and
        // loses 15 pixels on both sides in the bounds checks below.
        if (style.hAlign == TextHAlign::CENTER) left = (result.width - result.widths[i]) / 2;
        if (style.hAlign == TextHAlign::RIGHT) left = result.width - result.widths[i];
        const int lineTop = top + int(i) * lineSkip;
        for (int y = 0; y < line->h; ++y) {
            const int by = lineTop + y;
            if (by < 0 || by >= bitmap.height) continue;
            const auto* row = static_cast<const uint8_t*>(line->pixels) + std::size_t(y) * line->pitch;
            for (int x = 0; x < line->w; ++x) {
                const int bx = left + x;
                if (bx < 0 || bx >= bitmap.width) continue;
                // White text: premultiplied, every channel is the coverage.
                const uint8_t coverage = row[x * 4 + 3];
                uint8_t* out = &bitmap.rgba[(std::size_t(by) * bitmap.width + bx) * 4];
                // Taking the larger coverage keeps pixels of an earlier line where two lines
                // overlap, instead of overwriting them with transparent ones.
                std::fill(out, out + 4, std::max(out[3], coverage));
            }
        }
        SDL_FreeSurface(line);
    }
    return bitmap;
}

}   // namespace eng
