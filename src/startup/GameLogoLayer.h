#pragma once
#include "src/screen/CScreenLayer.h"

// The splash: the logo stretched over the window for three 1-second ticks,
// then the start menu.
class GameLogoLayer : public CScreen<GameLogoLayer> {
public:
    static constexpr const char* SCENE_NAME = "GameLogoLayer";

    bool init() override;
    void gotoGameMenu(float dt);
    int getTickCount() const { return tickCount_; }

private:
    int tickCount_ = 0;
};
