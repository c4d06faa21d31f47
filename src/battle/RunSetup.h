#pragma once
// The one way a test puts a run into a state that play reaches only slowly or
// by luck: a goal almost met, a full coin meter, a hero on its last hit point
// (and a benchmark keeps its busiest state going).
// Only the fields given change; the run goes on from there under its own rules.
// Each field is default-initialised ({}) so that a designated initializer
// naming only a few of them compiles without missing-initializer warnings.
#include <optional>

struct RunSetup {
    std::optional<int> distance{};
    std::optional<int> killCount{};
    std::optional<int> runSeconds{};
    std::optional<int> coinCount{};
    std::optional<int> coinMeter{};
    std::optional<int> skillEnergy{};
    std::optional<int> guideMode{};
    std::optional<int> patternStep{};
    std::optional<int> runSpeed{};      // the world's speed (a sprint's 40)
    std::optional<int> feverSteps{};    // the fever's fast map steps so far (0 keeps it going)
    std::optional<int> magnetTimer{};   // the magnet's frames so far (0 keeps it going)
    std::optional<float> score{};
    std::optional<bool> feverOn{};
    std::optional<float> heroHp{};       // both the hit points and their maximum
    std::optional<float> heroHpLeft{};   // the hit points only
    std::optional<bool> heroGuarded{};   // false also ends a hit's blink
};

// The one way a test (or a benchmark) changes an actor of the field that
// RunView shows it (a monster, an obstacle, a coin, a pickup, a boss): put it
// in a lane at a place, show or hide it, hurt it. Only the fields given change.
struct ActorSetup {
    std::optional<int> lane{};       // into this lane, at its elements' height
    std::optional<float> x{};        // at this x
    std::optional<bool> shown{};     // shown (true) or hidden
    std::optional<int> hpChange{};   // added to a monster's or an obstacle's hit points
    bool stopped = false;            // its moves under way (a knock-back) stop first
};
