#pragma once
// The settings pop-up ("UI/ui_shezhi_1.json"). Outside a run (mode 0): sound
// switch, help, about, close. In a run (mode 1): sound switch, continue,
// return to the city hub.
#include "src/screen/CScreenLayer.h"

namespace eng::ui {
class ImageView;
}

class CSetupLayer : public CScreen<CSetupLayer> {
public:
    static constexpr int MENU_MODE = 0, RUN_MODE = 1;

    bool init() override;
    void showLayer(int mode);
    void _buttonCallBack(eng::Ref* sender, WidgetTouch type);
    void _RemoveFromParent(float dt) override;
    // The in-run face's "continue": the paused run goes on where it stopped.
    void continueRun();

    bool isSoundOn() const { return soundOn_; }
    eng::ui::ImageView* getOnMark() const { return onMark_; }
    eng::ui::ImageView* getOffMark() const { return offMark_; }

private:
    void showMarks();

    bool soundOn_ = true;
    bool menuFace_ = false;
    eng::ui::ImageView* onMark_ = nullptr;
    eng::ui::ImageView* offMark_ = nullptr;
};
