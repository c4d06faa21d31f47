#pragma once
// Turns SDL mouse, keyboard and game-controller events into the game's input:
// the left button is the single touch (id 0, design points through the view's
// exact fit), keys become KeyCodes, and a controller's buttons become the same
// KeyCodes as the keys they stand for. Everything is queued on the Director
// and dispatched in the input step of the next frame. Window events and F11
// stay with the host.
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/InputQueue.h"
#include "engine/core/Types.h"

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace eng {

class GLView;

class SdlInput {
public:
    // True when the event was game input (queued), false when it is not ours.
    bool handle(const SDL_Event& event, const GLView& view);
    // Ends a touch in progress as cancelled (the app leaves the foreground).
    void cancelTouch();
    bool isTouching() const { return touching_; }

    static KeyCode keyCodeOf(int sdlKeycode);
    // D-pad up/down are the arrow keys, A is space, X is S, Y is E, Start and
    // Back are Esc; other buttons are not the game's.
    static KeyCode keyCodeOfButton(int sdlControllerButton);

    // Starts SDL's game-controller support and opens the controllers plugged
    // in; ones plugged in later are opened as they arrive. False (and a log
    // line) when SDL has no controller support here.
    bool openControllers();
    ~SdlInput();

private:
    void queueTouch(TouchPhase phase, const Vec2& designPoint);
    void openController(int deviceIndex);
    bool touching_ = false;
    Vec2 last_;
    bool controllers_ = false;
    std::vector<SDL_GameController*> opened_;
};

}   // namespace eng
