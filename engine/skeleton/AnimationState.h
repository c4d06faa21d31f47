#pragma once
// Animation tracks over one skeleton: set and queue animations, advance them
// in exact microsecond steps, and deliver start/end/complete/event
// notifications through a queue drained after each state change, so that a
// listener may set new animations without recursion. The rules are written
// down in docs/skeleton.md.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace eng {

class Skeleton;
struct AnimationData;
struct SkeletonData;

class AnimationState {
public:
    explicit AnimationState(const SkeletonData* data);   // null: every call is accepted and does nothing
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Null (and one log line per name) when the animation is unknown.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;

    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }   // 0 freezes
    float getTimeScale() const { return timeScale_; }

    // Advances every track by dt seconds (times the time scale) and delivers
    // what happened once the whole step is done.
    void update(float dt);
    // Poses the skeleton from the tracks, lowest track first (higher tracks win).
    void apply(Skeleton& skeleton) const;

    void setStartListener(TrackEntry::StartListener fn) { onStart_ = std::move(fn); }
    void setEndListener(TrackEntry::EndListener fn) { onEnd_ = std::move(fn); }
    void setCompleteListener(TrackEntry::CompleteListener fn) { onComplete_ = std::move(fn); }
    void setEventListener(TrackEntry::EventListener fn) { onEvent_ = std::move(fn); }

private:
    enum class Kind { START, END, COMPLETE, EVENT };
    struct Delivery {
        Kind kind;
        TrackEntry* entry;
        int loopCount;
        const SkeletonEvent* event;
    };
    struct Track {
        TrackEntry* current = nullptr;
        TrackEntry* queued = nullptr;           // first of the waiting entries, linked by next_
        const AnimationData* held = nullptr;    // a finished once animation, shown at its end
    };

    Track* trackAt(int index, bool create);
    const AnimationData* findAnimation(const std::string& name);
    TrackEntry* newEntry(const AnimationData* anim, int track, bool loop, int64_t delay);
    void advanceTrack(Track& track, int64_t step);
    void play(TrackEntry* entry, int64_t to, bool stopping);
    void startQueued(Track& track);
    void endCurrent(Track& track);
    void discardQueue(Track& track);
    static int64_t nextCompletion(const TrackEntry& entry);
    void deliver();
    void recycle(TrackEntry* entry);

    const SkeletonData* data_;
    float timeScale_ = 1;
    std::vector<Track> tracks_;
    std::vector<Delivery> deliveries_;
    bool delivering_ = false;
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<TrackEntry*> freeEntries_;
    std::vector<std::string> reportedMissing_;
    TrackEntry::StartListener onStart_;
    TrackEntry::EndListener onEnd_;
    TrackEntry::CompleteListener onComplete_;
    TrackEntry::EventListener onEvent_;
};

}  // namespace eng
