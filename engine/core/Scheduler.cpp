/*
 * Runs per-frame updates and interval timers for targets identified by pointer. The lists here own
 * their heap-allocated entries: unscheduling only clears an entry's alive flag and sets dirty_,
 * and purge() later unlinks and frees it. While update() runs, updating_ holds purge() back, so
 * the entry whose callback is running stays allocated even if it is unscheduled. New timers are
 * appended past the range being walked, whereas new updates wait in pendingUpdates_ until purge()
 * merges them by priority. Pauses are kept per target and checked just before an entry runs.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Frame times are added in whole microseconds: summing 0.02f in floating point
// loses a frame every few hundred seconds.
int64_t micros(float seconds) {
    // Rounding matters: 0.02f is stored slightly below 0.02, so a plain cast would give 19999
    // where llround gives 20000.
    return std::llround(double(seconds) * 1e6);
}

}   // namespace

Scheduler::~Scheduler() {
    for (Timer* t : timers_) delete t;
    for (Update* u : updates_) delete u;
    for (Update* u : pendingUpdates_) delete u;
}

void Scheduler::schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (paused) paused_->pause(target);
    Timer* t = new Timer{cb, target, key, std::max(0.0f, interval), repeat, std::max(0.0f, delay)};
    // With a delay, the first call waits for the delay instead of the interval: delay 2 and
    // interval 0.5 give calls at about 2, 2.5 and 3 seconds.
    t->inDelay = t->delay > 0;
    for (Timer* old : timers_) {
        if (old->alive && old->target == target && old->key == key) {
            // A new entry rather than an edit: the old callback may be the one running.
            t->elapsedUs = old->elapsedUs;
            // The call count carries over too: after 3 calls, a new repeat of 1 leaves just one
            // more, because 4 > 1 then ends the timer.
            t->calls = old->calls;
            t->inDelay = old->inDelay;
            t->delay = old->delay;
            old->alive = false;
            dirty_ = true;
            break;
        }
    }
    timers_.push_back(t);
    purge();
}

void Scheduler::insertUpdate(Update* u) {
    // upper_bound places the entry after those of equal priority: 0 added to 0, 0, 5 lands third.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), u,
                               [](const Update* a, const Update* b) { return a->priority < b->priority; });
    updates_.insert(at, u);
}

void Scheduler::scheduleUpdate(const Callback& cb, void* target, int priority, bool paused) {
    if (paused) paused_->pause(target);
    // A target has one live update at a time: a second request is ignored, its callback and
    // priority included.
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (Update* u : *list) {
            if (u->alive && u->target == target) return;
        }
    }
    Update* u = new Update{cb, target, priority};
    if (updating_)
        pendingUpdates_.push_back(u);
    else
        insertUpdate(u);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (Timer* t : timers_) {
        if (t->alive && t->target == target && t->key == key) {
            t->alive = false;
            dirty_ = true;
        }
    }
    purge();
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (Update* u : *list) {
            if (u->alive && u->target == target) {
                u->alive = false;
                dirty_ = true;
            }
        }
    }
    purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Timer* t : timers_) {
        if (t->alive && t->target == target) {
            t->alive = false;
            dirty_ = true;
        }
    }
    // The purge at the end of this call also frees the timers marked above.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->alive = false;
    for (Update* u : updates_) u->alive = false;
    for (Update* u : pendingUpdates_) u->alive = false;
    dirty_ = true;
    purge();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    for (const Timer* t : timers_)
        if (t->alive && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::pauseTarget(void* target) {
    paused_->pause(target);
}

void Scheduler::resumeTarget(void* target) {
    paused_->resume(target);
}

bool Scheduler::isTargetPaused(void* target) const {
    return paused_->isPaused(target);
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Callbacks may add entries; only those present when the step began run now.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Update* u = updates_[i];
        if (u->alive && !isPaused(u->target)) u->cb(dt);
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i];
        if (!t->alive || isPaused(t->target)) continue;
        t->elapsedUs += micros(dt);
        const int64_t due = micros(t->inDelay ? t->delay : t->interval);
        if (t->elapsedUs + micros(TIME_EPSILON) < due) continue;
        const float passed = float(double(t->elapsedUs) / 1e6);
        // The remainder carries over but is capped at one interval, so a long frame cannot leave a
        // burst of calls owing: with interval 0.1, 350000 elapsed minus 100000 due is 250000, kept
        // as 100000. It is slightly negative when the tolerance let the timer fire early.
        t->elapsedUs = std::min(t->elapsedUs - due, micros(t->interval));
        t->inDelay = false;
        ++t->calls;
        if (t->repeat != REPEAT_FOREVER && t->calls > t->repeat) {
            t->alive = false;   // before the call, so the callback may schedule the key anew
            dirty_ = true;
        }
        t->cb(passed);   // safe: entries are only freed in purge()
    }
    updating_ = false;
    // Waiting updates need purge() even when no entry died, since that is where they are merged.
    dirty_ = dirty_ || !pendingUpdates_.empty();
    purge();
}

void Scheduler::purge() {
    if (updating_ || !dirty_) return;
    // Cleared first, so that an unschedule triggered by the deletes below can mark the lists dirty
    // again for its own nested purge.
    dirty_ = false;
    // Freeing a callback can free nodes that unschedule their own timers (and
    // purge again): take the dead entries out of the lists first, free them
    // after. The buffers are reused.
    std::vector<Timer*> deadTimers;
    deadTimers.swap(deadTimers_);
    std::vector<Update*> deadUpdates;
    deadUpdates.swap(deadUpdates_);
    auto takeTimer = [&deadTimers](Timer* t) {
        if (t->alive) return false;
        deadTimers.push_back(t);
        return true;
    };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), takeTimer), timers_.end());
    auto takeUpdate = [&deadUpdates](Update* u) {
        if (u->alive) return false;
        deadUpdates.push_back(u);
        return true;
    };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), takeUpdate), updates_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), takeUpdate),
                          pendingUpdates_.end());
    for (Update* u : pendingUpdates_) insertUpdate(u);
    pendingUpdates_.clear();
    for (Timer* t : deadTimers) delete t;
    for (Update* u : deadUpdates) delete u;
    deadTimers.clear();
    deadUpdates.clear();
    if (deadTimers_.empty()) deadTimers_.swap(deadTimers);
    if (deadUpdates_.empty()) deadUpdates_.swap(deadUpdates);
}

}   // namespace eng
