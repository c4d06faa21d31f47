/*
 * Builds a short message box and hangs it over a screen. show creates the box, showLayer loads the
 * layout, fits it to the text and starts the removal timer, and then the box joins the screen.
 */
#include "src/misc/PromptBox.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void PromptBox::showLayer(std::string message, int mode) {
    eng::trace::event("prompt", message);
    eng::ui::Widget* root = loadLayout("UI/ui_tishi1.json", 2, 2);
    if (!root) return;
    root->setTouchEnabled(false);

    // Width from the byte length: a Chinese character counts 3.
    int width = int(message.size()) * 10 + 20;
    // Five Chinese characters are 15 bytes, so width is 170 and the text sits at x 85, the middle
    // of the background.
    auto* background = findWidget<eng::ui::Button>("Button");
    auto* text = findWidget<eng::ui::Text>("Button/text");
    if (text) {
        text->setString(message);
        text->setPositionX(float(width / 2));
    }
    if (background) {
        background->ignoreContentAdaptWithSize(false);
        background->setContentSize(eng::Size(float(width), 50));
    }

    if (mode == 0) {
        playScreenAnimation("Animation0");
        removeAfter(1.1f);
    } else if (mode == 1) {
        playScreenAnimation("Animation1");
        removeAfter(2.0f);
    }
}

// The screen must not be null. An earlier box is not replaced, so two quick calls give two boxes
// with the same tag.
PromptBox* PromptBox::show(eng::Node* screen, const std::string& message, int mode) {
    PromptBox* box = create();
    if (!box) return nullptr;
    box->showLayer(message, mode);
    screen->addChild(box, PROMPT_Z_ORDER, PROMPT_TAG);
    return box;
}
