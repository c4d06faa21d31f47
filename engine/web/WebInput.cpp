/*
 * Translates browser mouse, touch and key events into the game's queued input. The callbacks get
 * the WebInput back through their user pointer and call its pointer methods or key(). Mouse and
 * touch share the flag touching_, which lets one press through at a time and makes moves and
 * releases count only after a press.
 */
#include "engine/web/WebInput.h"

#include <cstring>

#include <emscripten/html5.h>

#include "engine/web/WebGLView.h"

namespace eng {

namespace {

constexpr const char* CANVAS = "#canvas";

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* input = static_cast<WebInput*>(self);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) input->pointerDown(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input->pointerMoved(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) input->pointerUp(e->targetX, e->targetY);
    // Returning true tells Emscripten to prevent the browser's default action for the event.
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* input = static_cast<WebInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event; those are skipped.
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input->pointerDown(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input->pointerMoved(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) input->pointerUp(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) input->cancelTouch();
        break;   // one finger plays
    }
    return EM_TRUE;   // no mouse events emulated after touches
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    // Keys the game doesn't use return false, so the browser still handles them, for example for
    // reloading the page.
    return static_cast<WebInput*>(self)->key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE : EM_FALSE;
}

}   // namespace

// The codes name a key's position on the keyboard, not the letter it types, so "KeyS" is the same
// physical key in every layout. Codes that aren't in the table give OTHER.
KeyCode WebInput::keyCodeOf(const char* code) {
    static const struct {
        const char* code;
        KeyCode key;
    } keys[] = {{"ArrowLeft", KeyCode::LEFT}, {"ArrowRight", KeyCode::RIGHT}, {"ArrowUp", KeyCode::UP},
                {"ArrowDown", KeyCode::DOWN}, {"Space", KeyCode::SPACE},      {"Escape", KeyCode::ESCAPE},
                {"Enter", KeyCode::ENTER},    {"KeyS", KeyCode::S},           {"KeyE", KeyCode::E}};
    for (const auto& k : keys) {
        if (std::strcmp(code, k.code) == 0) return k.key;
    }
    return KeyCode::OTHER;
}

void WebInput::listen() {
    // Emscripten keeps the raw this pointer for later events, so the object must not be moved or
    // destroyed after this call.
    emscripten_set_mousedown_callback(CANVAS, this, EM_TRUE, onMouse);
    // Moves and releases are followed outside the canvas too, as a held button is.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

void WebInput::pointerDown(double cssX, double cssY) {
    // A second press while one is held is ignored, so each BEGAN is followed by one ENDED or
    // CANCELLED before the next BEGAN.
    if (touching_) return;
    touching_ = true;
    queueTouch(TouchPhase::BEGAN, view_.cssToDesign(cssX, cssY));
}

void WebInput::pointerMoved(double cssX, double cssY) {
    // A mouse moving with no button held queues nothing.
    if (touching_) queueTouch(TouchPhase::MOVED, view_.cssToDesign(cssX, cssY));
}

void WebInput::pointerUp(double cssX, double cssY) {
    // Mouse releases come from the whole window, including those whose press was not on the
    // canvas; they end here.
    if (!touching_) return;
    touching_ = false;
    queueTouch(TouchPhase::ENDED, view_.cssToDesign(cssX, cssY));
}

void WebInput::cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    // A cancel brings no position of its own, so the last queued one is used.
    queueTouch(TouchPhase::CANCELLED, last_);
}

bool WebInput::key(const char* code, bool pressed, bool repeat) {
    const KeyCode key = keyCodeOf(code);
    if (key == KeyCode::OTHER) return false;
    // Still true, so that the browser's default, such as scrolling with an arrow key, stays off
    // while the key is held.
    if (repeat) return true;   // held keys press once
    queueKey(key, pressed);
    return true;
}

void WebInput::queueTouch(TouchPhase phase, const Vec2& p) {
    last_ = p;
    // The qualifier is needed: a plain queueTouch would find this method and call itself without
    // end.
    eng::queueTouch(phase, p);
}

}   // namespace eng
