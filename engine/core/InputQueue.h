#pragma once
// What every host does with a player's input (window, page, script and the
// Android glue): touches (by id, 0 for the mouse) and keys are queued on the
// Director and dispatched at the start of the next frame.
#include "engine/core/EventListener.h"
#include "engine/core/Types.h"

namespace eng {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

void queueTouch(TouchPhase phase, const Vec2& designPoint, int id = 0);
void queueKey(KeyCode key, bool pressed);

}   // namespace eng
