#pragma once
// Splits text into the lines a rasterizer draws: at '\n' and, given a width,
// greedily at spaces or beside CJK characters (never before closing
// punctuation). The font is asked only how much of a text fits a width.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// How many characters (code points) from the start of `text` fit in `width` pixels.
using FitCount = std::function<int(const char* text, int width)>;

std::vector<std::string> breakLines(const std::string& utf8, int wrapWidth, const FitCount& fit);

// The code point starting at byte `at`, and the byte where the next one starts.
uint32_t codePointAt(const std::string& text, std::size_t at);
std::size_t nextBoundary(const std::string& text, std::size_t at);

}   // namespace eng
