#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

uint32_t codePointAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = std::min(sequenceLength(lead), text.size() - at);
    if (length == 1) return lead;
    uint32_t cp = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return cp;
}

std::size_t nextBoundary(const std::string& text, std::size_t at) {
    return std::min(text.size(), at + sequenceLength(static_cast<unsigned char>(text[at])));
}

std::size_t previousBoundary(const std::string& text, std::size_t at) {
    do {
        --at;
    } while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    return at;
}

// CJK ideographs, kana, hangul and full-width forms: a line may break on either side.
bool isWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that never starts a line.
bool isClosingPunctuation(uint32_t cp) {
    static constexpr uint32_t closing[] = {',', '.', '!', '?', ';', ':', ')', ']', '}', 0x3001, 0x3002, 0xFF0C,
                                           0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300B, 0x300D, 0x300F,
                                           0x201D, 0x2019, 0x2026};
    return std::find(std::begin(closing), std::end(closing), cp) != std::end(closing);
}

bool canBreakBefore(const std::string& text, std::size_t at) {
    const uint32_t next = codePointAt(text, at);
    const uint32_t previous = codePointAt(text, previousBoundary(text, at));
    if (next == ' ') return true;
    if (isClosingPunctuation(next)) return false;
    return previous == ' ' || isWide(previous) || isWide(next);
}

// Greedy wrapping of one paragraph (no '\n') to the given pixel width.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < paragraph.size()) {
        int extent = 0, count = 0;
        TTF_MeasureUTF8(font, paragraph.c_str() + start, width, &extent, &count);
        std::size_t fitEnd = start;
        for (int i = 0; i < count && fitEnd < paragraph.size(); ++i) {
            fitEnd = nextBoundary(paragraph, fitEnd);
        }
        if (fitEnd >= paragraph.size()) {
            lines.push_back(paragraph.substr(start));
            return;
        }
        if (fitEnd == start) {
            fitEnd = nextBoundary(paragraph, start);   // a line holds at least one character
        }
        std::size_t breakAt = fitEnd;
        for (std::size_t at = fitEnd; at > start; at = previousBoundary(paragraph, at)) {
            if (canBreakBefore(paragraph, at)) {
                breakAt = at;
                break;
            }
        }
        std::size_t end = breakAt;
        while (end > start && paragraph[end - 1] == ' ') --end;
        lines.push_back(paragraph.substr(start, end - start));
        start = breakAt;
        while (start < paragraph.size() && paragraph[start] == ' ') ++start;
    }
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() {
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        log("text", "SDL_ttf does not start: %s", TTF_GetError());
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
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
    const int size = std::max(1, int(std::lround(style.fontSize)));
    std::string key = style.fontFile + '@' + std::to_string(size);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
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

void SdlTextRasterizer::layout(TTF_Font* font, const std::string& utf8, const TextStyle& style, Layout& out) {
    const int wrapWidth = int(std::floor(style.dimensions.width));
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        std::string paragraph = utf8.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth > 0 && !paragraph.empty()) {
            wrapParagraph(font, paragraph, wrapWidth, out.lines);
        } else {
            out.lines.push_back(std::move(paragraph));
        }
        if (end >= utf8.size()) break;
        start = end + 1;
    }
    int widest = 0;
    for (const std::string& line : out.lines) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        out.widths.push_back(w);
        widest = std::max(widest, w);
    }
    out.textHeight = utf8.empty() ? 0 : int(out.lines.size()) * TTF_FontLineSkip(font);
    out.width = style.dimensions.width > 0 ? int(std::ceil(style.dimensions.width)) : widest;
    out.height = style.dimensions.height > 0 ? int(std::ceil(style.dimensions.height)) : out.textHeight;
}

std::vector<std::string> SdlTextRasterizer::layoutLines(const std::string& utf8, const TextStyle& style) {
    Layout result;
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
    Layout result;
    layout(font, utf8, style, result);
    return Size(float(result.width), float(result.height));
}

TextBitmap SdlTextRasterizer::render(const std::string& utf8, const TextStyle& style) {
    TextBitmap bitmap;
    TTF_Font* font = fontFor(style);
    if (!font || utf8.empty()) {
        return bitmap;
    }
    Layout result;
    layout(font, utf8, style, result);
    if (result.width <= 0 || result.height <= 0) {
        return bitmap;
    }
    bitmap.width = result.width;
    bitmap.height = result.height;
    bitmap.rgba.assign(std::size_t(bitmap.width) * bitmap.height * 4, 0);
    int top = 0;
    if (style.vAlign == TextVAlign::CENTER) top = (result.height - result.textHeight) / 2;
    if (style.vAlign == TextVAlign::BOTTOM) top = result.height - result.textHeight;
    const int lineSkip = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        if (result.lines[i].empty()) continue;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, result.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* line = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (drawn) SDL_FreeSurface(drawn);
        if (!line) continue;
        int left = 0;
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
                std::fill(out, out + 4, std::max(out[3], coverage));
            }
        }
        SDL_FreeSurface(line);
    }
    return bitmap;
}

}  // namespace eng
