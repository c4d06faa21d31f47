#pragma once
// Turns SDL mouse and keyboard events into the game's input: the left button
// is the single touch (id 0, design points through the view's exact fit), keys
// become KeyCodes. Everything is queued on the Director and dispatched in the
// input step of the next frame. Window events and F11 stay with the host.
#include "engine/core/Events.h"
#include "engine/core/Types.h"

union SDL_Event;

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

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    void queueTouch(Phase phase, const Vec2& designPoint);
    bool touching_ = false;
    Vec2 last_;
};

}  // namespace eng
