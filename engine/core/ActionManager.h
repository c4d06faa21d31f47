#pragma once
// Runs every node's actions once per frame, in the order they were started.
// An action added while the action step runs takes its first step in the next
// frame. Removing actions (even the running one, or all of a target that is
// being freed) is safe at any moment; removed actions are not stopped, just
// dropped. Targets are not retained, except for the length of their own step.
#include <cstddef>
#include <vector>

#include "engine/core/PausedTargets.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    // Pauses are read from `paused` (the Director's shared record) or, without
    // one, from a record of this manager's own.
    explicit ActionManager(PausedTargets* paused = nullptr) : paused_(paused ? paused : &ownPaused_) {}
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Retains the action and starts it on the target now; paused = true pauses
    // the whole target (nodes not yet in a running scene).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);   // the first one started
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    bool isTargetPaused(const Node* target) const { return paused_->isPaused(target); }

    void update(float dt);

private:
    struct Entry {
        Node* target;
        Action* action;
        bool alive;
    };
    std::vector<Entry> entries_;
    PausedTargets ownPaused_;
    PausedTargets* paused_;
    std::vector<Action*> releasing_;
    bool updating_ = false;
    bool dirty_ = false;
    void drop(Entry& e);
    void purge();
};

}   // namespace eng
