/*
 * Models a listener as a type tag set at construction, handlers that the game assigns, and
 * bookkeeping open only to subclasses and the befriended EventDispatcher. A listener comes from
 * its class's create(), gets its handlers and is then registered with the dispatcher. CustomEvent
 * is a plain object rather than a Ref, so a handler cannot retain the event it is passed.
 */
#pragma once
// The listeners the event dispatcher calls, with the events they hear: touches
// one by one, keys, and custom events by name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Touch.h"

namespace eng {

class Node;

enum class KeyCode { UNKNOWN, LEFT, RIGHT, UP, DOWN, SPACE, ESCAPE, ENTER, BACK, S, E, F11, OTHER };

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };
    Type getType() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type t) : type_(t) {}
    friend class EventDispatcher;
    // Passed up by each subclass constructor, so the tag tells the concrete class without a
    // dynamic_cast.
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;   // not retained; removed with the node
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

class TouchListener : public EventListener {
public:
    static TouchListener* create();
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    TouchListener() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    // Friendship is not inherited: the base class's friend line does not open swallow_ and
    // claimed_ to the dispatcher.
    friend class EventDispatcher;
    bool swallow_ = false;
    // Touches this listener has claimed. These are plain pointers, so the vector itself holds no
    // reference to them.
    std::vector<Touch*> claimed_;
};

class KeyListener : public EventListener {
public:
    static KeyListener* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    KeyListener() : EventListener(Type::KEYBOARD) {}
};

class CustomEvent {
public:
    explicit CustomEvent(std::string name) : name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* d) { userData_ = d; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    // Not owned and untyped: nothing here frees it, so the sender keeps it alive during the
    // dispatch and agrees with the handlers on its real type.
    void* userData_ = nullptr;
};

class CustomEventListener : public EventListener {
public:
    static CustomEventListener* create(const std::string& eventName, std::function<void(CustomEvent*)> cb);
    const std::string& getEventName() const { return eventName_; }
    std::function<void(CustomEvent*)> onEvent;

private:
    CustomEventListener() : EventListener(Type::CUSTOM) {}
    std::string eventName_;
};

// The foreground event the engine posts when the app comes back (the host
// sends it right after applicationWillEnterForeground()).
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

}   // namespace eng
