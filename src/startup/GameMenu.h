#pragma once
// The start menu ("UI/ui_start.json"): "start" goes to the loading screen,
// "set" opens the settings pop-up, "wire" asks the host to open its page.
// Four decorative skeletons walk in front of it.
#include "src/screen/CScreenLayer.h"

class GameMenu : public CScreen<GameMenu> {
public:
    static constexpr const char* SCENE_NAME = "GameMenu";
    static constexpr int DECORATION_TAG = 150;
    enum ButtonTag { START = 0, SET = 1, WIRE = 2 };

    bool init() override;
    // While the logo shows: the menu's skeletons are loaded and their pictures
    // (the run's large sheet among them) decoded in the background, so that
    // the menu's first frame does not stop to decode them.
    static void loadAhead();
    void menuCallback(eng::Ref* sender, WidgetTouch type);
    // Takes the four decorative skeletons away.
    void _RemoveFromParent(float dt) override;

private:
    void addDecorations();
    void openHostPage();
};
