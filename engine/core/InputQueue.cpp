/*
 * Wraps each touch or key in a closure and queues it on the Director, so handlers run when the
 * queue is worked off and not inside the host's own input callback.
 */
#include "engine/core/InputQueue.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace eng {

void queueTouch(TouchPhase phase, const Vec2& p, int id) {
    // The values are captured by copy because the closure runs after this call has returned. The
    // dispatcher is looked up only then, so no pointer to it waits in the queue.
    Director::getInstance()->queueInput([phase, p, id] {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        switch (phase) {
            case TouchPhase::BEGAN:
                dispatcher->touchBegan(id, p);
                break;
            case TouchPhase::MOVED:
                dispatcher->touchMoved(id, p);
                break;
            case TouchPhase::ENDED:
                dispatcher->touchEnded(id, p);
                break;
            case TouchPhase::CANCELLED:
                dispatcher->touchCancelled(id, p);
                break;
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

}   // namespace eng
