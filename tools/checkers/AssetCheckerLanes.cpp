// The asset checker's look at the run's backgrounds: on every map a stage
// names, each of the three lanes must stand out from the ground beside it, or
// a player cannot tell where the lanes are (a pale path on snow did not).
// Measured on the ground strip drawn over the backdrop, as the run shows them.
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/gl/GLTextureStore.h"
#include "src/battle/BattleLanes.h"
#include "tools/checkers/AssetChecker.h"

namespace fs = std::filesystem;

namespace {

constexpr double LANE_CONTRAST = 1.4;   // luminance ratio, 1 = no difference, 21 = black on white
constexpr int SCREEN_H = 540;
// Rows measured, from a lane's line (where its elements stand), screen pixels.
constexpr int LANE_FROM = -10, LANE_TO = 8, GROUND_NEAR = 26, GROUND_FAR = 40;

struct Pixels {
    eng::DecodedImage image;
    eng::Rect rect;   // the frame's region in the image
    const uint8_t* at(int x, int y) const {
        const int px = int(rect.getMinX()) + x, py = int(rect.getMinY()) + y;
        return &image.pixels[(std::size_t(py) * image.width + px) * 4];
    }
};

double linear(double v) {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The mean relative luminance of rows [y0, y1) of the strip drawn over the backdrop.
double luminance(const Pixels& back, const Pixels& strip, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(SCREEN_H, y1); ++y) {
        for (int x = 0; x < int(strip.rect.size.width); x += 4) {
            const uint8_t* s = strip.at(x, y);
            const uint8_t* b = back.at(x, y);
            double rgb[3];
            for (int c = 0; c < 3; ++c) rgb[c] = (s[c] * s[3] + b[c] * (255 - s[3])) / 255.0;
            sum += 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
            ++n;
        }
    }
    return n ? sum / n : 0;
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}   // namespace

void AssetChecker::checkLanes() {
    std::set<int> maps;
    for (const auto& row : table("Info/StageInfo.csv")) {
        if (row.size() > 26) maps.insert(std::atoi(row[26].c_str()));
    }
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    for (int map : maps) {
        const std::string rel = "BackGround/map" + std::to_string(map) + ".plist";
        if (!fs::is_regular_file(root_ / rel)) continue;   // reported by the table check
        const std::string full = (root_ / rel).string();
        if (!cache.addSheet(full)) continue;
        Pixels layers[2];
        bool read = true;
        for (int k = 0; k < 2; ++k) {
            eng::SpriteFrame* frame = cache.getFrame(std::to_string(k) + ".png");
            read = read && frame && frame->getTexture() && !frame->isRotated() &&
                   eng::decodePictureFile(frame->getTexture()->getPath(), layers[k].image);
            if (read) layers[k].rect = frame->getRect();
        }
        cache.removeSheet(full);
        if (!read || layers[1].rect.size.height < SCREEN_H) {
            problem("background " + rel + ": its backdrop and ground cannot be read for the lane check");
            continue;
        }
        for (int lane = 0; lane < 3; ++lane) {
            const int y = SCREEN_H - BattleLanes::elementY(lane);
            const double path = luminance(layers[0], layers[1], y + LANE_FROM, y + LANE_TO);
            const double above = luminance(layers[0], layers[1], y - GROUND_FAR, y - GROUND_NEAR);
            const double below = luminance(layers[0], layers[1], y + GROUND_NEAR, y + GROUND_FAR);
            const double weakest = std::min(contrast(path, above), contrast(path, below));
            if (weakest < LANE_CONTRAST) {
                char ratio[16];
                std::snprintf(ratio, sizeof ratio, "%.2f", weakest);
                problem("background " + rel + ": lane " + std::to_string(lane) + " stands out from the ground by " +
                        ratio + " only (at least " + std::to_string(LANE_CONTRAST).substr(0, 3) + " needed)");
            }
        }
    }
}
