#pragma once
// Per-frame updates and interval timers. A timer with interval I fires on the
// first frame whose accumulated time reaches I (within 1e-4 s), then carries
// the remainder over; repeat N means N+1 calls in all; delay postpones the
// first call. Unscheduling from inside any callback is safe.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

    void schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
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
    struct Timer;
    struct Update;
    std::vector<Timer*> timers_;
    std::vector<Update*> updates_;
    std::vector<void*> pausedTargets_;
    bool updating_ = false;
    void purge();
};

}  // namespace eng
