// The asset checker's look at the tutorial's texts and the tree's fonts: every
// banner's text, measured with the tree's font, fits inside its dark plate,
// and no font of the tree is a colour emoji font (the art is drawn, never taken
// from a font).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Texture.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "src/guide/GuideBanner.h"
#include "src/screen/PlayerGuide.h"
#include "tools/checkers/AssetChecker.h"

namespace fs = std::filesystem;

namespace {

const eng::Size DESIGN_SIZE(960, 540);

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

uint32_t bigEndian(const std::string& bytes, size_t at, int count) {
    uint32_t v = 0;
    for (int k = 0; k < count; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
    return v;
}

// True when the font (a .ttf, .otf or the first font of a .ttc) carries colour
// glyph tables: bitmaps (CBDT, sbix), layered colour (COLR) or SVG pictures.
bool isColourFont(const std::string& bytes) {
    size_t face = 0;
    if (bytes.size() >= 16 && bytes.compare(0, 4, "ttcf") == 0) face = bigEndian(bytes, 12, 4);
    if (bytes.size() < face + 12) return false;
    const uint32_t tables = bigEndian(bytes, face + 4, 2);
    for (uint32_t k = 0; k < tables; ++k) {
        const size_t record = face + 12 + 16 * size_t(k);
        if (bytes.size() < record + 16) return false;
        const std::string tag = bytes.substr(record, 4);
        if (tag == "CBDT" || tag == "sbix" || tag == "COLR" || tag == "SVG ") return true;
    }
    return false;
}

}   // namespace

void AssetChecker::checkTexts() {
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".ttf" && ext != ".ttc" && ext != ".otf")) continue;
        if (isColourFont(fileText(e.path()))) {
            problem("font " + fs::relative(e.path(), root_).generic_string() +
                    " is a colour emoji font (draw the picture instead)");
        }
    }
    if (!requireFile(GUIDE_FONT, "the font of every text")) return;
    eng::SdlTextRasterizer measurer;   // measures with the tree's font: the search path is the tree

    // The banner steps and the final message, measured as the overlay draws them.
    int plateW = 0, plateH = 0;
    if (!requireFile("UI/other/blackBG.png", "the guide banner's plate") ||
        !eng::readPngSize((root_ / "UI/other/blackBG.png").string(), plateW, plateH)) {
        return;
    }
    auto requireInsidePlate = [&](const std::string& text, bool final, const std::string& where) {
        eng::TextStyle style;
        style.fontFile = GUIDE_FONT;
        style.fontSize = GUIDE_FONT_SIZE;
        const eng::Size size = measurer.measure(text, style);
        const GuideBanner b =
            layOutGuideBanner(text, final, eng::Size(float(plateW), float(plateH)), size, DESIGN_SIZE);
        if (b.text.getMinX() < b.plate.getMinX() || b.text.getMaxX() > b.plate.getMaxX() ||
            b.text.getMinY() < b.plate.getMinY() || b.text.getMaxY() > b.plate.getMaxY()) {
            problem(where + ": the text \"" + text + "\" (" + std::to_string(int(size.width)) + " x " +
                    std::to_string(int(size.height)) + ") is outside its plate (" +
                    std::to_string(int(b.plate.size.width)) + " x " + std::to_string(int(b.plate.size.height)) + ")");
        }
    };
    const auto steps = table("Info/PlayerGuideInfo.csv");
    for (size_t s = 0; s < steps.size(); ++s) {
        const int width = steps[s].size() > 3 ? std::atoi(steps[s][3].c_str()) : 0;
        std::string text = steps[s].size() > 5 ? steps[s][5] : "";
        if (width < 1) requireInsidePlate(text, false, "guide step " + std::to_string(s));
    }
    requireInsidePlate(PlayerGuide::FINAL_TEXT, true, "the guide's final message");
}
