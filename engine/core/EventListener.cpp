/*
 * Creates the three kinds of listener; their constructors are private, and each factory returns an
 * autoreleased object, so a caller that wants to keep it must retain or register it.
 */
#include "engine/core/EventListener.h"

namespace eng {

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

CustomEventListener* CustomEventListener::create(const std::string& eventName, std::function<void(CustomEvent*)> cb) {
    auto* l = new CustomEventListener();
    l->eventName_ = eventName;
    l->onEvent = std::move(cb);
    l->autorelease();
    return l;
}

}   // namespace eng
