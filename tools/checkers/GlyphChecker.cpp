#include "tools/checkers/GlyphChecker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/render/LineBreaker.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void collectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const auto& [key, item] : value.items()) {
            if (value.is_object()) out.push_back(key);
            collectStrings(item, out);
        }
    }
}

// The texts of one file: every string of a layout, every cell of a table.
std::vector<std::string> textsOf(const fs::path& file) {
    std::vector<std::string> texts;
    const std::string bytes = readFile(file);
    if (file.extension() == ".json") {
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        if (!json.is_discarded()) collectStrings(json, texts);   // unreadable layouts are the asset checker's
    } else {
        std::istringstream lines(bytes);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) texts.push_back(cell);
        }
    }
    return texts;
}

std::string codePointName(uint32_t cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(cp));
    return name;
}

}   // namespace

GlyphChecker::GlyphChecker(fs::path root) : root_(std::move(root)) {}

std::vector<std::string> GlyphChecker::check() const {
    const std::string font = readFile(root_ / FONT);
    const auto* data = reinterpret_cast<const unsigned char*>(font.data());
    stbtt_fontinfo info;
    const int offset = font.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return {std::string(FONT) + " is missing or not a font"};

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        const fs::path& p = entry.path();
        const bool layout = p.extension() == ".json" && p.parent_path() == root_ / "UI";
        if (entry.is_regular_file() && (layout || p.extension() == ".csv")) files.push_back(p);
    }
    std::sort(files.begin(), files.end());

    std::vector<std::string> problems;
    for (const fs::path& file : files) {
        std::set<uint32_t> reported;
        for (const std::string& text : textsOf(file)) {
            for (std::size_t at = 0; at < text.size(); at = eng::nextBoundary(text, at)) {
                const uint32_t cp = eng::codePointAt(text, at);
                if (cp < 0x20 || stbtt_FindGlyphIndex(&info, int(cp)) != 0 || !reported.insert(cp).second) continue;
                problems.push_back(fs::relative(file, root_).generic_string() + ": the text '" + text + "' needs " +
                                   codePointName(cp) + ", which " + FONT + " has no glyph for");
            }
        }
    }
    return problems;
}
