#pragma once
// The settings pop-up ("UI/ui_shezhi_1.json"). Outside a run (mode 0): sound
// switch, help, about, close. In a run (mode 1): sound switch, continue,
// return to the city hub.
#include "app/CScreenLayer.h"

namespace eng::ui {
class ImageView;
}

class CSetupLayer : public CScreen<CSetupLayer> {
public:
    static constexpr int kMenuMode = 0, kRunMode = 1;

    bool init() override;
    void showLayer(int mode);
    void _buttonCallBack(eng::Ref* sender, TouchEventType type);
    void _RemoveFromParent(float dt) override;
    // The in-run face's "continue": the paused run goes on where it stopped.
    void continueRun();

    bool isSoundOn() const { return m_soundOn; }
    eng::ui::ImageView* getOnMark() const { return m_onMark; }
    eng::ui::ImageView* getOffMark() const { return m_offMark; }

private:
    void showMarks();

    bool m_soundOn = true;
    bool m_menuFace = false;
    eng::ui::ImageView* m_onMark = nullptr;
    eng::ui::ImageView* m_offMark = nullptr;
};
