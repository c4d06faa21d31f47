#pragma once
// Per-frame updates and interval timers. A timer with interval I fires on the
// first frame whose accumulated time reaches I (within 1e-4 s), then carries
// the remainder over; repeat N means N+1 calls in all; delay postpones the
// first call. A timer fires at most once per frame. Unscheduling from inside
// any callback is safe. Updates and timers added while a step runs take part
// from the next step on. docs/engine.md has the exact rules.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/PausedTargets.h"

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    static constexpr float TIME_EPSILON = 1e-4f;

    // Pauses are read from `paused` (the Director's shared record) or, without
    // one, from a record of this scheduler's own.
    explicit Scheduler(PausedTargets* paused = nullptr) : paused_(paused ? paused : &ownPaused_) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Scheduling an existing key of the same target again keeps its running
    // time and takes the new interval and repeat count. paused = true pauses
    // the whole target (nodes not yet in a running scene).
    void schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void scheduleUpdate(const Callback& cb, void* target, int priority, bool paused);
    void unschedule(const std::string& key, void* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs one frame: per-frame updates (lower priority first), then timers.
    void update(float dt);

private:
    struct Timer {
        Callback cb;
        void* target;
        std::string key;
        float interval;
        unsigned repeat;
        float delay;
        int64_t elapsedUs = 0;   // whole microseconds, so long-running timers never drift
        unsigned calls = 0;
        bool inDelay = false;
        bool alive = true;
    };
    struct Update {
        Callback cb;
        void* target;
        int priority;
        bool alive = true;
    };
    std::vector<Timer*> timers_;
    std::vector<Update*> updates_;          // sorted by priority, then insertion
    std::vector<Update*> pendingUpdates_;   // added during a step
    std::vector<Timer*> deadTimers_;        // purge's reused buffers
    std::vector<Update*> deadUpdates_;
    PausedTargets ownPaused_;
    PausedTargets* paused_;
    bool updating_ = false;
    bool dirty_ = false;
    bool isPaused(void* target) const { return paused_->isPaused(target); }
    void insertUpdate(Update* u);
    void purge();
};

}   // namespace eng
