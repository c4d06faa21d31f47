#pragma once
// How the autoplayer plays a run: it keeps to the lane with the most to take
// and nothing that hurts or blocks ahead, attacks what stands in its lane
// within reach, casts the hero's skill when the energy is full and something
// is there to hit, and summons the assist hero against a boss. It sees the run
// only through its read-only view.
#include "platform/autoplay/Autoplay.h"
#include "src/battle/RunView.h"

class RunPilot {
public:
    explicit RunPilot(const GameBattleLayer& run) : run_(run) {}
    Autoplay::Gesture decide() const;

private:
    // Lower is better: what lies ahead in a lane.
    float laneCost(int lane) const;
    int bestLane() const;
    bool foeInReach() const;
    bool bossOnField() const;
    bool canSummon() const;

    RunView run_;
};
