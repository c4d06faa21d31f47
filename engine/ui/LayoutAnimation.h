#pragma once
// Named layout animations: per-widget timelines of position, scale, rotation,
// opacity and visibility, keyed in seconds, as a layout file lists them
// (docs/formats.md, "Layouts"). Played on the root of the tree read from that
// file through the scheduler; the last frame sets every track to its last key.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng::ui {

class Widget;

enum class LayoutProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };

struct LayoutKey {
    float time = 0;         // seconds from the start
    float a = 0, b = 0;     // x/y for position and scale; a alone otherwise
    bool stepped = false;   // hold this value until the next key instead of blending
};

struct LayoutTrack {
    std::string target;   // widget path from the root ("bg/close"; "" = the root)
    LayoutProperty property = LayoutProperty::POSITION;
    std::vector<LayoutKey> keys;   // in time order, at least one
    LayoutKey valueAt(float time) const;
};

struct LayoutAnimation {
    std::string name;
    float duration = 0;   // time of the last key of any track
    std::vector<LayoutTrack> tracks;
};

class LayoutAnimationSet {
public:
    void add(LayoutAnimation animation);
    const LayoutAnimation* find(const std::string& name) const;
    const std::vector<LayoutAnimation>& all() const { return animations_; }

private:
    std::vector<LayoutAnimation> animations_;
};

// Starts (or restarts) the named animation of the root's layout. `done` runs
// once, on the frame the animation ends (at once for an animation of length 0).
// False, with a log line, when the root is null or has no such animation.
bool playLayoutAnimation(Widget* root, const std::string& name, std::function<void()> done = {});
void stopLayoutAnimation(Widget* root, const std::string& name);   // leaves widgets where they are
bool isLayoutAnimationPlaying(const Widget* root, const std::string& name);

}   // namespace eng::ui
