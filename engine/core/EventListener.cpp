/*
 * Makes the listeners: each create() hands back an autoreleased object, so a caller that neither
 * registers nor retains it loses it once the autorelease pool drains.
 */
#include "engine/core/EventListener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, std::function<void(EventCustom*)> cb) {
    auto* l = new EventListenerCustom();
    l->eventName_ = eventName;
    l->onEvent = std::move(cb);
    l->autorelease();
    return l;
}

}  // namespace eng
