#pragma once
// Touch, keyboard and custom events. One touch at a time: began goes to
// listeners in priority order until one claims it (returns true); moved, ended
// and cancelled then go to the claimers only. A swallowing claimer stops the
// began from reaching anyone after it. Scene-graph listeners are ordered by
// their node, topmost drawn first; fixed priorities < 0 come before them, > 0 after.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/core/PausedTargets.h"
#include "engine/core/Touch.h"
#include "engine/core/Types.h"

namespace eng {

class Node;

// Listeners are retained while registered. Adding or removing listeners from
// inside a handler is safe: an event goes to the listeners registered when it
// started, minus those removed meanwhile.
class EventDispatcher {
public:
    // A scene-graph listener is paused while its node is, as `paused` (the
    // Director's shared record) or, without one, a record of its own says.
    explicit EventDispatcher(PausedTargets* paused = nullptr) : paused_(paused ? paused : &ownPaused_) {}
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addNodeListener(EventListener* listener, Node* node);      // retained
    void addFixedListener(EventListener* listener, int priority);   // != 0
    CustomEventListener* addCustomListener(const std::string& name, std::function<void(CustomEvent*)> cb);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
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
    std::deque<std::vector<EventListener*>> scratch_;     // one ordered list per nesting depth
    std::vector<Touch*> touches_;
    PausedTargets ownPaused_;
    PausedTargets* paused_;
    bool enabled_ = true;
    int dispatching_ = 0;
    uint64_t nextOrder_ = 0;
};

}   // namespace eng
