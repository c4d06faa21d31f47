#pragma once
#include <string>

namespace eng {

// A named event keyed in an animation, with its values (the event's defaults
// overridden by what the key lists).
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;   // seconds into the animation
};

}   // namespace eng
