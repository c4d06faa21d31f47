#include "src/guide/GuideBanner.h"

namespace {

constexpr float BANNER_Y = 115;

}   // namespace

GuideBanner layOutGuideBanner(const std::string& text, bool final, eng::Size picture, eng::Size textSize,
                              eng::Size window) {
    const int length = int(text.size());
    GuideBanner b;
    b.scale =
        final ? eng::Vec2(float((length * 10 + 20) / 20), 10.0f) : eng::Vec2(float((length * 10 + 20) / 10), 5.0f);
    b.position = eng::Vec2(window.width * 0.5f, BANNER_Y);
    const eng::Size plate(picture.width * b.scale.x, picture.height * b.scale.y);
    b.plate = eng::Rect(b.position.x - plate.width / 2, b.position.y - plate.height / 2, plate.width, plate.height);
    // The text hangs from the plate's bottom edge; its anchor lifts it so that
    // its middle meets the plate's middle, whatever the number of lines.
    const float lift = textSize.height > 0 ? (plate.height - textSize.height) / 2 / textSize.height : 0;
    b.textAnchor = eng::Vec2(0.5f, -lift);
    b.text = eng::Rect(b.position.x - textSize.width / 2, b.position.y - textSize.height / 2, textSize.width,
                       textSize.height);
    return b;
}
