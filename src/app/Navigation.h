#pragma once
// The ways from one screen of the game to another. A screen that leads to a
// screen of another folder calls these instead of including it, so the
// screens' folders never include each other; their one definition is at the
// top of the game (startup/Navigation.cpp), the only place that knows every
// screen.
namespace eng {
class Node;
}

class Navigation {
public:
    // The city hub as the running scene: every way back from a run (won, lost,
    // left from the pause menu, the revive shop closed without the price).
    static void openHub();
    // The run of the chosen stage (or the endless run) as the running scene.
    static void startRun();

    // New screens for the caller to add over its own (null when a layout is
    // missing; the screen has logged it).
    static eng::Node* newStageMap();
    static eng::Node* newAltar();
    static eng::Node* newBank();
};
