#pragma once
// The tutorial's bottom banner: a dark plate stretched from a small picture by
// a scale that grows with the text's length in bytes, with the step's text
// centred on it. The overlay builds its banner from here, and the asset checker
// measures every guide text against the same plate.
#include <string>

#include "engine/core/Types.h"

// Every guide text, on the banner and beside a highlighted control.
constexpr const char* GUIDE_FONT = "fonts/Marker Felt.ttf";
constexpr int GUIDE_FONT_SIZE = 27;

struct GuideBanner {
    eng::Vec2 scale;        // of the plate picture
    eng::Vec2 position;     // of the plate's centre, on screen
    eng::Rect plate;        // on screen
    eng::Vec2 textAnchor;   // of the text, placed at the plate picture's bottom centre
    eng::Rect text;         // on screen
};

// `final` is the closing message (a taller, narrower scale); `picture` the
// plate picture's size, `textSize` the size the text is drawn at.
GuideBanner layOutGuideBanner(const std::string& text, bool final, eng::Size picture, eng::Size textSize,
                              eng::Size window);
