/*
 * Turns fixture files into text or parsed skeletons, and animation callbacks into lines a test can
 * compare. parseFixture passes no atlas to the reader, so it serves tests of timing rather than
 * drawing. A Recorder is first attached with listenTo and then drives the tracks with run, which
 * numbers the lines.
 */
#pragma once
// Small hand-written skeletons in tests/data/skeleton and a recorder of what
// an animation state delivers, one line per notification: "FRAME WHAT".
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"
#include "engine/skeleton/SkeletonTracks.h"

namespace skeleton_test {

inline std::string dataPath(const std::string& name) {
    return std::string(BL_TEST_DATA_DIR) + "/skeleton/" + name;
}

// A file that cannot be opened gives an empty string, not an error here.
inline std::string readFixture(const std::string& name) {
    std::ifstream in(dataPath(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::shared_ptr<eng::SkeletonData> parseFixture(const std::string& name) {
    return eng::SkeletonReader::parse(readFixture(name), nullptr, name);
}

struct Recorder {
    std::vector<std::string> lines;
    int frame = 0;

    void add(const std::string& what) { lines.push_back(std::to_string(frame) + " " + what); }

    template <class Target>
    void listenTo(Target& target) {
        // The callbacks capture this, so the recorder must stay in place for as long as the target
        // can notify.
        target.onAnimationStart([this](eng::TrackAnimation* e) { add("start " + e->getAnimationName()); });
        target.onAnimationEnd([this](eng::TrackAnimation* e) { add("end " + e->getAnimationName()); });
        target.onAnimationComplete([this](eng::TrackAnimation* e, int loops) {
            add("complete " + e->getAnimationName() + " " + std::to_string(loops));
        });
        target.onAnimationEvent([this](eng::TrackAnimation* e, const eng::SkeletonEvent& ev) {
            add("event " + e->getAnimationName() + " " + ev.name);
        });
    }

    // Steps `frames` fixed frames of 0.02 s.
    void run(eng::SkeletonTracks& state, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so the first update reports as frame 1 and 0 is left for
            // what happens before it.
            ++frame;
            state.update(0.02f);
        }
    }
};

}   // namespace skeleton_test
