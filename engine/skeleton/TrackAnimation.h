#pragma once
// One animation played on one track. Handed out by SkeletonTracks; valid
// from startAnimation/queueAnimation until its end has been delivered (or, for an
// entry that never started, until it is discarded).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/skeleton/SkeletonEvent.h"

namespace eng {

struct AnimationData;

class TrackAnimation {
public:
    using StartListener = std::function<void(TrackAnimation*)>;
    using EndListener = std::function<void(TrackAnimation*)>;
    using CompleteListener = std::function<void(TrackAnimation*, int loopCount)>;
    using EventListener = std::function<void(TrackAnimation*, const SkeletonEvent&)>;

    const AnimationData* getAnimation() const { return anim_; }
    const std::string& getAnimationName() const;
    int getTrackIndex() const { return track_; }
    bool isLoop() const { return loop_; }
    float getTime() const { return float(double(time_) / 1e6); }   // seconds played since the start
    float getDuration() const;
    float getDelay() const { return float(double(delay_) / 1e6); }
    int getLoopCount() const { return loops_; }   // completions so far
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    float getTimeScale() const { return timeScale_; }

    // Called before the node-wide listeners for this entry.
    void onAnimationStart(StartListener fn) { onStart_ = std::move(fn); }
    void onAnimationEnd(EndListener fn) { onEnd_ = std::move(fn); }
    void onAnimationComplete(CompleteListener fn) { onComplete_ = std::move(fn); }
    void onAnimationEvent(EventListener fn) { onEvent_ = std::move(fn); }

private:
    friend class SkeletonTracks;
    void reset();

    const AnimationData* anim_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1;
    int64_t time_ = 0;   // microseconds of its own time since it started
    int64_t delay_ = 0;
    int64_t startAt_ = 0;    // queued behind a playing entry: that entry's time at which this one starts
    int64_t waitLeft_ = 0;   // queued on an empty track: track time left before it starts
    bool fresh_ = true;      // not advanced yet: its first step includes time 0
    int loops_ = 0;
    TrackAnimation* next_ = nullptr;   // the track's queue
    StartListener onStart_;
    EndListener onEnd_;
    CompleteListener onComplete_;
    EventListener onEvent_;
};

}   // namespace eng
