/*
 * Wraps each input in a closure for the Director to run later, which then calls the matching
 * dispatcher method.
 */
#include "engine/core/InputQueue.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace eng {

void queueTouch(TouchPhase phase, const Vec2& p) {
    // Captures by value, since the caller's point may be gone when this runs. The dispatcher is
    // looked up at that time too, not when queued.
    Director::getInstance()->queueInput([phase, p] {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        switch (phase) {
            // Each phase passes the same id, 0, which ties them together as one touch.
            case TouchPhase::BEGAN: dispatcher->touchBegan(0, p); break;
            case TouchPhase::MOVED: dispatcher->touchMoved(0, p); break;
            case TouchPhase::ENDED: dispatcher->touchEnded(0, p); break;
            case TouchPhase::CANCELLED: dispatcher->touchCancelled(0, p); break;
        }
    });
}

void queueKey(KeyCode key, bool pressed) {
    Director::getInstance()->queueInput([key, pressed] {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        if (pressed) {
            dispatcher->keyPressed(key);
        } else {
            dispatcher->keyReleased(key);
        }
    });
}

}  // namespace eng
