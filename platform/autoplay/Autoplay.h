#pragma once
// The game playing itself through the player's touch path (--autoplay). Each
// frame it looks at what the running scene shows, through the game's public
// state only, and answers with the input events a player would make: inside a
// tutorial overlay's hole, what a guided run's step asks for, a run played by
// lane (RunPilot), and on the screens the next thing a player would do
// (ScreenPilot). Its events go through the same application as a script's,
// so a recording of an autoplayed session replays without it.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Types.h"
#include "platform/host/Script.h"

namespace eng {
class Scene;
}
class PlayerGuide;
class GameBattleLayer;

class Autoplay {
public:
    // The events of this frame, decided on the scene as the previous frame left it.
    std::vector<ScriptEvent> eventsFor(uint64_t frame);

    // The gestures the pilots hand back.
    struct Gesture {
        enum class Kind { NONE, TAP, SWIPE } kind = Kind::NONE;
        eng::Vec2 at;
        eng::Vec2 by;           // a swipe's length, up and right positive
        int settleFrames = 0;   // frames to let the game answer before the next decision
    };
    static Gesture tapAt(const eng::Vec2& p, int settle) { return {Gesture::Kind::TAP, p, {}, settle}; }
    static Gesture swipeFrom(const eng::Vec2& p, float dy, int settle) {
        return {Gesture::Kind::SWIPE, p, eng::Vec2(0, dy), settle};
    }
    static Gesture dragBy(const eng::Vec2& p, float dx, int settle) {
        return {Gesture::Kind::SWIPE, p, eng::Vec2(dx, 0), settle};
    }

private:
    Gesture decide();
    // Inside the hole of a highlighted step, or the step's gesture for a banner.
    Gesture followGuide(const PlayerGuide& guide, GameBattleLayer* run) const;
    void queue(const Gesture& g);

    uint64_t frame_ = 0;
    const eng::Scene* scene_ = nullptr;   // compared only: when it changes, a new scene runs
    uint64_t sceneSince_ = 0;
    uint64_t readyAt_ = 0;
    std::deque<ScriptEvent> pending_;
};
