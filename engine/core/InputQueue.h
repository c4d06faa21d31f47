#pragma once
// What every window backend does with a player's input: touch 0 and keys are
// queued on the Director and dispatched at the start of the next frame.
#include "engine/core/EventListener.h"
#include "engine/core/Types.h"

namespace eng {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

void queueTouch(TouchPhase phase, const Vec2& designPoint);
void queueKey(KeyCode key, bool pressed);

}  // namespace eng
