#pragma once
// The loading screen: its first 0.1 s tick (after the label has been drawn)
// loads every table, animation, sprite sheet and sound in one go; the next
// tick goes to the city hub, or, when the host asked for it (--start-stage,
// --endless), straight into a run.
#include "src/screen/CScreenLayer.h"

class CLoadingScene : public CScreen<CLoadingScene> {
public:
    static constexpr const char* SCENE_NAME = "CLoadingScene";

    bool init() override;
    void myUpdate(float dt);
    void Loading();
    void gotoGame();

    bool isFirstPhasePending() const { return firstPhasePending_; }

    // After loading, a run of the stage index (or the endless run) with the hero
    // in use, as if chosen on the stage map and without taking stamina. The game
    // then starts at the loading screen.
    static void setStartRun(int stage, bool endless);
    static bool hasStartRun();

private:
    bool firstPhasePending_ = true;
};
