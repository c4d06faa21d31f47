#pragma once
// The tutorial overlay for one step: the screen darkened except a round hole
// over the control to use, a bobbing pointer, a pulsing ring and the step's
// text; touches outside the hole are swallowed. Steps of width below 1 show a
// text banner only; step 100 and above is the final message, whose touch ends
// the tutorial (progress 101).
#include <string>
#include <vector>

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng {
class ClippingNode;
}
namespace eng::ui {
class Button;
}

class PlayerGuide : public CScreen<PlayerGuide> {
public:
    static constexpr int FINAL_STEP = 100, TUTORIAL_DONE = 101;
    static constexpr const char* FINAL_TEXT = "现在你已经完成了所有的新手引导,\n欢迎加入英雄的世界,尽情的奔跑吧兄弟";

    void showLayer(int step) { showLayer(step, step); }
    // The step's text over the hole of another step's control: a screen that
    // leads to where the step goes on points there (after a relaunch).
    void showLayer(int step, int holeStep);
    void buttonCallback(eng::Ref* sender, WidgetTouch type);   // the touch blockers
    void touchCallBack(eng::Ref* sender, WidgetTouch type);    // the final message

    int getStep() const { return step_; }
    int getHoleStep() const { return holeStep_; }   // the step whose rectangle is the hole
    int getTouchCount() const { return touchCount_; }
    eng::ClippingNode* getHighlight() const { return highlight_; }
    eng::ui::Button* getFinalButton() const { return finalButton_; }

protected:
    bool isPopup() const override { return false; }   // traced as "guide" instead

private:
    void showHighlight(const _PlayerGuideInfo& hole, const std::string& text);
    void showFinal(int step);
    // The text on a stretched black bar at the bottom of the screen (taller for the final message).
    eng::ui::Button* addBanner(const std::string& text, bool final, int labelZOrder);

    std::vector<_PlayerGuideInfo*> steps_;   // index = step
    int step_ = -1;                          // the step shown
    int holeStep_ = -1;
    int touchCount_ = 0;
    eng::ClippingNode* highlight_ = nullptr;
    eng::ui::Button* finalButton_ = nullptr;
};
