/*
 * Turns UTF-8 text into lines by working on byte offsets that stay on character boundaries.
 * breakLines cuts at '\n' and hands each non-empty paragraph to wrapParagraph when there is a
 * width. That asks the fit callback how many characters fit, converts the count to bytes, then
 * steps back to the nearest place canBreakBefore accepts.
 */
#include "engine/render/LineBreaker.h"

#include <algorithm>

namespace eng {

namespace {

std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}   // namespace

uint32_t codePointAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // A sequence cut off by the end of the text is read only as far as its bytes go.
    const std::size_t length = std::min(sequenceLength(lead), text.size() - at);
    if (length == 1) return lead;
    // The mask strips the length bits from the lead byte. For E4 B8 AD the length is 3 and the
    // mask 0x0F, leaving 4; the two following bytes add six bits each, giving 0x4E2D.
    uint32_t cp = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return cp;
}

std::size_t nextBoundary(const std::string& text, std::size_t at) {
    return std::min(text.size(), at + sequenceLength(static_cast<unsigned char>(text[at])));
}

namespace {

// Needs at > 0, since the offset is lowered before it is tested.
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
    static constexpr uint32_t closing[] = {',',    '.',    '!',    '?',    ';',    ':',    ')',    ']',
                                           '}',    0x3001, 0x3002, 0xFF0C, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A,
                                           0xFF09, 0x300B, 0x300D, 0x300F, 0x201D, 0x2019, 0x2026};
    return std::find(std::begin(closing), std::end(closing), cp) != std::end(closing);
}

bool canBreakBefore(const std::string& text, std::size_t at) {
    const uint32_t next = codePointAt(text, at);
    const uint32_t previous = codePointAt(text, previousBoundary(text, at));
    if (next == ' ') return true;
    // Has to come before the isWide tests: 0x3002 lies in a wide range too and would otherwise be
    // allowed to start a line.
    if (isClosingPunctuation(next)) return false;
    return previous == ' ' || isWide(previous) || isWide(next);
}

// Greedy wrapping of one paragraph (no '\n') to the given pixel width.
void wrapParagraph(const std::string& paragraph, int width, const FitCount& fit, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < paragraph.size()) {
        const int count = fit(paragraph.c_str() + start, width);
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
        // Without a break point the word is cut at fitEnd. When 8 characters of "hello world" fit,
        // the search goes back from 8 to 6, just after the space; the line is trimmed to "hello"
        // and the next starts at "world". breakAt is always past start, so the loop advances.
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

}   // namespace

// Empty text gives one empty line, and a final '\n' adds an empty line after it.
std::vector<std::string> breakLines(const std::string& utf8, int wrapWidth, const FitCount& fit) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        std::string paragraph = utf8.substr(start, end - start);
        // Drops the '\r' of a "\r\n" line end.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth > 0 && !paragraph.empty()) {
            wrapParagraph(paragraph, wrapWidth, fit, lines);
        } else {
            lines.push_back(std::move(paragraph));
        }
        if (end >= utf8.size()) break;
        start = end + 1;
    }
    return lines;
}

}   // namespace eng
