#pragma once
// The page's pointer and keyboard as the game's input: the left mouse button
// and the first finger on the canvas are touch 0 (in design points); arrow
// keys, space, S, E, Enter and Escape become KeyCodes. Everything is queued on
// the Director, as on the desktop, so it lands at the start of the next frame.
#include "engine/core/InputQueue.h"
#include "engine/core/Types.h"

namespace eng {

class WebGLView;

class WebInput {
public:
    explicit WebInput(const WebGLView& view) : view_(view) {}
    // Registers the page callbacks; call once, the object must outlive the page.
    void listen();
    // The page was hidden: a finger or button held down is let go as cancelled.
    void cancelTouch();

    void pointerDown(double cssX, double cssY);
    void pointerMoved(double cssX, double cssY);
    void pointerUp(double cssX, double cssY);
    // True when the key is one of the game's (the page then keeps it from scrolling).
    bool key(const char* code, bool pressed, bool repeat);

    static KeyCode keyCodeOf(const char* code);

private:
    void queueTouch(TouchPhase phase, const Vec2& p);
    const WebGLView& view_;
    bool touching_ = false;
    Vec2 last_;
};

}   // namespace eng
