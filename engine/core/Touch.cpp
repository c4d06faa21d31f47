/*
 * Moves a touch, saving its old location before overwriting it.
 */
#include "engine/core/Touch.h"

namespace eng {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    previous_ = location_;
    location_ = location;
}

}   // namespace eng
