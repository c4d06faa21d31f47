#pragma once
// Touch, keyboard and custom events. One touch at a time: began goes to
// listeners in priority order until one claims it (returns true); moved, ended
// and cancelled then go to the claimers only. A swallowing claimer stops the
// began from reaching anyone after it. Scene-graph listeners are ordered by
// their node, topmost drawn first; fixed priorities < 0 come before them, > 0 after.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Node;

class Touch : public Ref {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }            // design points, origin bottom left
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void setTouchInfo(int id, const Vec2& location);   // keeps the previous location
    void setStartLocation(const Vec2& start) { start_ = start; }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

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
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;       // paused with its node
    Node* node_ = nullptr;      // not retained; removed with the node
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventCustom {
public:
    explicit EventCustom(std::string name) : name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* d) { userData_ = d; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> cb);
    const std::string& getEventName() const { return eventName_; }
    std::function<void(EventCustom*)> onEvent;

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    std::string eventName_;
};

// The foreground event the engine posts when the app comes back (the host
// sends it right after applicationWillEnterForeground()).
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

// Listeners are retained while registered. Adding or removing listeners from
// inside a handler is safe: an event goes to the listeners registered when it
// started, minus those removed meanwhile.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);   // retained
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);       // != 0
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> cb);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setEnabled(bool on) { enabled_ = on; }

    // Touch phases, locations in design points. Hosts call these (through the
    // Director's input queue); tests may call them directly.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    ~EventDispatcher();

private:
    std::vector<EventListener*>& ordered(EventListener::Type type);
    bool reachable(const EventListener* l) const;
    void forTargets(Node* node, bool recursive, const std::function<void(EventListener*)>& f);
    void endDispatch();
    Touch* touchFor(int id);
    void finishTouch(int id, const Vec2& location, bool cancelled);

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> removedDuringDispatch_;   // released when dispatch ends
    std::deque<std::vector<EventListener*>> scratch_;      // one ordered list per nesting depth
    std::vector<Touch*> touches_;
    bool enabled_ = true;
    int dispatching_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace eng
