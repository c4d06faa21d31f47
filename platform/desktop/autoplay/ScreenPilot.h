#pragma once
// What the autoplayer does on the screens around the runs when no tutorial
// overlay tells it: the next thing a player would do there. Start the game,
// take the day's login reward, wait out a message, open the stage map, tap the
// stage to play next, depart, and carry on from the results; once the first
// ten stages are won, the endless run. Without the stamina for a run it waits.
#include <cstdint>

#include "platform/desktop/autoplay/Autoplay.h"

namespace eng {
class Node;
class Scene;
}
class CMainScene;

class ScreenPilot {
public:
    // Stages won before the autoplayer goes for the endless run.
    static constexpr int ENDLESS_AFTER_FRONTIER = 10;

    // `sceneAge`: frames since the scene began running.
    ScreenPilot(eng::Scene& scene, uint64_t sceneAge) : scene_(scene), sceneAge_(sceneAge) {}
    Autoplay::Gesture decide() const;

private:
    template <class Screen>
    Screen* find() const;
    // The hub's building, touched where it stands, or the map dragged towards it.
    Autoplay::Gesture openBuilding(const CMainScene& hub, int building) const;

    eng::Scene& scene_;
    uint64_t sceneAge_;
};
