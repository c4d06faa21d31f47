#pragma once
// Which targets are paused: the one record the Director's scheduler, action
// manager and event dispatcher all read, so a node's timers, actions and
// listeners are paused or running together (Node::pause / resume, and nodes
// outside a running scene).
#include <unordered_set>

namespace eng {

class PausedTargets {
public:
    void pause(const void* target) { targets_.insert(target); }
    void resume(const void* target) { targets_.erase(target); }
    bool isPaused(const void* target) const { return !targets_.empty() && targets_.count(target) != 0; }
    void clear() { targets_.clear(); }

private:
    std::unordered_set<const void*> targets_;
};

}   // namespace eng
