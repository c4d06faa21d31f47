#pragma once
// The short self-removing message over a screen: one line of text on a
// background stretched to fit it. It never takes touches.
#include <string>

#include "src/screen/CScreenLayer.h"

class PromptBox : public CScreen<PromptBox> {
public:
    // Mode 0: "Animation0", gone after 1.1 s; mode 1: "Animation1", gone after
    // 2.0 s; any other mode: no animation, stays until its parent goes.
    void showLayer(std::string message, int mode);

    // The usual call: a new box with the message on top of the screen.
    static PromptBox* show(eng::Node* screen, const std::string& message, int mode = 0);

protected:
    bool isPopup() const override { return false; }   // traced as "prompt" instead
};
