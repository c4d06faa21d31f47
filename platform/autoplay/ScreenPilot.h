#pragma once
// What the autoplayer does on the screens around the runs when no tutorial
// overlay tells it: the next thing a player would do there. Start the game,
// take the day's login reward, wait out a message, upgrade the hero at the
// altar when its experience pays for it, open the stage map, tap the stage to
// play next, take an owned item skill along, depart, and carry on from the
// results; once the first ten stages are won and a hero is past level 2, the
// endless run. Without the stamina for a run it waits.
#include <cstdint>

#include "platform/autoplay/Autoplay.h"

namespace eng {
class Node;
class Scene;
}   // namespace eng
class CMainScene;
class HeroAltarLayer;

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
    // The hero in use upgraded at the altar while its experience pays for it.
    Autoplay::Gesture upgrade(const HeroAltarLayer& altar) const;
    // The hub's building, touched where it stands, or the map dragged towards it.
    Autoplay::Gesture openBuilding(const CMainScene& hub, int building) const;

    eng::Scene& scene_;
    uint64_t sceneAge_;
};
