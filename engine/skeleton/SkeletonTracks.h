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

#include "engine/skeleton/TrackAnimation.h"

namespace eng {

class Skeleton;
struct AnimationData;
struct SkeletonData;

class SkeletonTracks {
public:
    // Null data (the skeleton's file is missing or broken): every animation
    // asked for stands in as an empty one of no length, so a once animation
    // starts, completes and ends on the next update and whatever waits for
    // its end goes on (one log line per name, naming the file).
    explicit SkeletonTracks(const SkeletonData* data);
    ~SkeletonTracks();
    SkeletonTracks(const SkeletonTracks&) = delete;
    SkeletonTracks& operator=(const SkeletonTracks&) = delete;

    // Null (and one log line per name) when the skeleton has no animation of that name.
    TrackAnimation* startAnimation(int track, const std::string& name, bool loop);
    TrackAnimation* queueAnimation(int track, const std::string& name, bool loop, float delay);
    void stopTrack(int track);
    void stopAllTracks();
    TrackAnimation* getCurrentAnimation(int track) const;

    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }   // 0 freezes
    float getTimeScale() const { return timeScale_; }

    // Advances every track by dt seconds (times the time scale) and delivers
    // what happened once the whole step is done.
    void update(float dt);
    // Poses the skeleton from the tracks, lowest track first (higher tracks win).
    void apply(Skeleton& skeleton) const;

    void setSourceName(std::string file) { source_ = std::move(file); }   // for the log lines
    void onAnimationStart(TrackAnimation::StartListener fn) { onStart_ = std::move(fn); }
    void onAnimationEnd(TrackAnimation::EndListener fn) { onEnd_ = std::move(fn); }
    void onAnimationComplete(TrackAnimation::CompleteListener fn) { onComplete_ = std::move(fn); }
    void onAnimationEvent(TrackAnimation::EventListener fn) { onEvent_ = std::move(fn); }

private:
    enum class Kind { START, END, COMPLETE, EVENT };
    struct Delivery {
        Kind kind;
        TrackAnimation* entry;
        int loopCount;
        const SkeletonEvent* event;
    };
    struct Track {
        int number = 0;
        TrackAnimation* current = nullptr;
        TrackAnimation* queued = nullptr;      // first of the waiting entries, linked by next_
        const AnimationData* held = nullptr;   // a finished once animation, shown at its end
    };

    Track* trackAt(int index, bool create);
    std::size_t firstTrackFrom(int index) const;
    const AnimationData* findAnimation(const std::string& name);
    TrackAnimation* newEntry(const AnimationData* anim, int track, bool loop, int64_t delay);
    void advanceTrack(Track& track, int64_t step);
    void play(TrackAnimation* entry, int64_t to, bool stopping);
    void startQueued(Track& track);
    void endCurrent(Track& track);
    void discardQueue(Track& track);
    static int64_t nextCompletion(const TrackAnimation& entry);
    void deliver();
    void recycle(TrackAnimation* entry);

    const SkeletonData* data_;
    float timeScale_ = 1;
    std::vector<Track> tracks_;   // the tracks ever used, in rising number
    std::vector<Delivery> deliveries_;
    bool delivering_ = false;
    std::vector<std::unique_ptr<TrackAnimation>> entries_;
    std::vector<TrackAnimation*> freeEntries_;
    std::vector<std::string> reportedMissing_;
    std::vector<std::unique_ptr<AnimationData>> standIns_;   // without data: the empty animations handed out
    std::string source_;
    TrackAnimation::StartListener onStart_;
    TrackAnimation::EndListener onEnd_;
    TrackAnimation::CompleteListener onComplete_;
    TrackAnimation::EventListener onEvent_;
};

}   // namespace eng
