#pragma once
#include "app/CScreenLayer.h"

// The splash: the logo stretched over the window for three 1-second ticks,
// then the start menu.
class GameLogoLayer : public CScreen<GameLogoLayer> {
public:
    static constexpr const char* kSceneName = "GameLogoLayer";

    bool init() override;
    void gotoGameMenu(float dt);
    int getTickCount() const { return m_tickCount; }

private:
    int m_tickCount = 0;
};
