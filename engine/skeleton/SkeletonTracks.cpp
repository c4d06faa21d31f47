/*
 * Plays animations on numbered tracks, each with a current entry, a queue behind it and, after a
 * finished run, a held last pose. Control calls and update() change the tracks and append START,
 * EVENT, COMPLETE and END records; deliver() then runs the listeners, once the track changes are
 * done. apply() only reads this state and poses a skeleton, lowest track number first. Entries are
 * pooled: an ended one goes back once its END has been delivered, so a pointer to it must not be
 * used after that.
 */
#include "engine/skeleton/SkeletonTracks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

namespace {

// The run plays its pickup effects on tracks 102-115.
constexpr int MAX_TRACKS = 128;
// The limit for a looping entry with nothing queued: no time reaches it.
constexpr int64_t NEVER = std::numeric_limits<int64_t>::max();
// Bounds the records one play() call can add. A step across 5000 loops skips the first 4000 and
// reports the last 1000 completions.
constexpr int64_t MAX_LOOPS_PER_STEP = 1000;

int64_t microseconds(double seconds) {
    // Written as a negation so that NaN gives 0 as well as negative input. The cap below keeps the
    // product at 1e15, well inside int64_t.
    if (!(seconds > 0)) return 0;
    return std::llround(std::min(seconds, 1e9) * 1e6);
}

int64_t scaled(int64_t step, float scale) {
    // A scale of 1 bypasses floating point, so ordinary playback adds no rounding.
    return scale == 1 ? step : std::llround(double(step) * scale);
}

// Turns an entry's leftover time back into update time: 500 left over at scale 2 is 250. A scale
// of 0 gives 0 instead of dividing by it.
int64_t unscaled(int64_t step, float scale) {
    if (scale == 1) return step;
    return scale > 0 ? std::llround(double(step) / scale) : 0;
}

}   // namespace

SkeletonTracks::SkeletonTracks(const SkeletonData* data) : data_(data) {}

SkeletonTracks::~SkeletonTracks() = default;

// Inserts in place to keep tracks_ sorted by number, which the binary search and the order in
// apply() rely on. An insertion can move the other tracks, so a returned pointer holds only until
// the next track is made.
SkeletonTracks::Track* SkeletonTracks::trackAt(int index, bool create) {
    if (index < 0 || index >= MAX_TRACKS) {
        if (create) log("skeleton", "track %d out of range 0-%d; ignored", index, MAX_TRACKS - 1);
        return nullptr;
    }
    const std::size_t at = firstTrackFrom(index);
    if (at < tracks_.size() && tracks_[at].number == index) return &tracks_[at];
    if (!create) return nullptr;
    return &*tracks_.insert(tracks_.begin() + std::ptrdiff_t(at), Track{.number = index});
}

// Where the track of that number is, or would go.
std::size_t SkeletonTracks::firstTrackFrom(int index) const {
    auto at = std::lower_bound(tracks_.begin(), tracks_.end(), index,
                               [](const Track& t, int number) { return t.number < number; });
    return std::size_t(at - tracks_.begin());
}

const AnimationData* SkeletonTracks::findAnimation(const std::string& name) {
    if (!data_) {
        // Without data, each name gets one empty animation, so callers still receive an entry and
        // its callbacks. Reusing it also limits the log to one line per name. Entries keep raw
        // pointers to these, which is why they are held by unique_ptr: growing the list doesn't
        // move them.
        for (const auto& standIn : standIns_)
            if (standIn->name == name) return standIn.get();
        log("skeleton", "%s is missing or broken: animation \"%s\" ends as it starts",
            source_.empty() ? "the skeleton's file" : source_.c_str(), name.c_str());
        standIns_.push_back(std::make_unique<AnimationData>());
        standIns_.back()->name = name;
        return standIns_.back().get();
    }
    const AnimationData* anim = data_->findAnimation(name);
    if (!anim && std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        log("skeleton", "animation \"%s\" unknown; ignored", name.c_str());
        reportedMissing_.push_back(name);
    }
    return anim;
}

TrackAnimation* SkeletonTracks::newEntry(const AnimationData* anim, int track, bool loop, int64_t delay) {
    TrackAnimation* e;
    if (freeEntries_.empty()) {
        entries_.push_back(std::make_unique<TrackAnimation>());
        e = entries_.back().get();
    } else {
        e = freeEntries_.back();
        freeEntries_.pop_back();
    }
    e->anim_ = anim;
    e->track_ = track;
    e->loop_ = loop;
    e->delay_ = delay;
    return e;
}

void SkeletonTracks::recycle(TrackAnimation* entry) {
    entry->reset();
    freeEntries_.push_back(entry);
}

TrackAnimation* SkeletonTracks::startAnimation(int track, const std::string& name, bool loop) {
    Track* t = trackAt(track, true);
    const AnimationData* anim = t ? findAnimation(name) : nullptr;
    if (!anim) return nullptr;
    // Nothing on the track changes until the name is known to be good, so an unknown animation
    // leaves the current one playing. Ending before starting puts the old entry's END ahead of the
    // new START.
    discardQueue(*t);
    endCurrent(*t);
    TrackAnimation* e = newEntry(anim, track, loop, 0);
    t->queued = e;
    startQueued(*t);
    // Comes after the last use of t: a listener may start something on a new track, and that can
    // move this one.
    deliver();
    return e;
}

// Delay counts from the end of the loop in progress, or from now on an idle track. With a 1 s loop
// at 2.5 s and a delay of 0.5, the entry starts at 3.5 s of the current entry's time.
TrackAnimation* SkeletonTracks::queueAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = trackAt(track, true);
    const AnimationData* anim = t ? findAnimation(name) : nullptr;
    if (!anim) return nullptr;
    TrackAnimation* e = newEntry(anim, track, loop, microseconds(delay));
    if (!t->queued) {
        t->queued = e;
        if (t->current) {
            e->startAt_ = nextCompletion(*t->current) + e->delay_;
        } else {
            e->waitLeft_ = e->delay_;
            if (e->waitLeft_ == 0) startQueued(*t);
        }
    } else {
        // Only the head of the queue has a start time; an entry further back gets its own in
        // startQueued(), when the one before it starts.
        TrackAnimation* last = t->queued;
        while (last->next_) last = last->next_;
        last->next_ = e;
    }
    deliver();
    return e;
}

void SkeletonTracks::stopTrack(int track) {
    Track* t = trackAt(track, false);
    if (!t) return;
    discardQueue(*t);
    endCurrent(*t);
    // Drops the last pose too, so the track stops affecting the skeleton.
    t->held = nullptr;
    deliver();
}

void SkeletonTracks::stopAllTracks() {
    for (Track& t : tracks_) {
        discardQueue(t);
        endCurrent(t);
        t.held = nullptr;
    }
    deliver();
}

// Null as well for a track that is only waiting out a delay or holding its last pose.
TrackAnimation* SkeletonTracks::getCurrentAnimation(int track) const {
    const std::size_t at = firstTrackFrom(track);
    return at < tracks_.size() && tracks_[at].number == track ? tracks_[at].current : nullptr;
}

void SkeletonTracks::update(float dt) {
    int64_t step = microseconds(double(dt) * timeScale_);
    if (step > 0)
        for (Track& t : tracks_) advanceTrack(t, step);
    deliver();
}

void SkeletonTracks::apply(Skeleton& skeleton) const {
    for (const Track& t : tracks_) {
        if (const TrackAnimation* e = t.current) {
            int64_t d = e->anim_->duration;
            // A loop wraps: 2.5 s into a 1 s animation poses at 0.5 s, with a zero length kept
            // away from the modulo. A once entry can run past its end while the next one waits out
            // its delay, so it stays clamped to its last pose.
            e->anim_->apply(skeleton, e->loop_ ? (d > 0 ? e->time_ % d : 0) : std::min(e->time_, d));
        } else if (t.held) {
            t.held->apply(skeleton, t.held->duration);
        }
    }
}

// The end of the loop in progress (the end, for a once entry): where an entry
// queued behind it starts, before its delay.
int64_t SkeletonTracks::nextCompletion(const TrackAnimation& entry) {
    int64_t d = entry.anim_->duration;
    if (d == 0) return entry.time_;
    if (!entry.loop_) return d;
    return (entry.time_ / d + 1) * d;
}

// Spends the step across as many entries as it covers. With 300 to go, an entry at 900 whose
// successor starts at 1000 plays to 1000 and passes 200 on. Each further pass takes one entry off
// the queue, so the loop ends.
void SkeletonTracks::advanceTrack(Track& track, int64_t step) {
    for (;;) {
        TrackAnimation* a = track.current;
        TrackAnimation* next = track.queued;
        if (!a) {
            if (!next || next->waitLeft_ > step) {
                if (next) next->waitLeft_ -= step;
                return;
            }
            step -= next->waitLeft_;
            startQueued(track);
            continue;
        }
        int64_t d = a->anim_->duration;
        int64_t target = a->time_ + scaled(step, a->timeScale_);
        // A queued successor decides when this entry ends, even for a loop or beyond the end of a
        // once entry.
        int64_t limit = next ? next->startAt_ : (a->loop_ ? NEVER : d);
        if (target < limit) {
            play(a, target, false);
            return;
        }
        play(a, limit, true);
        step = unscaled(target - limit, a->timeScale_);
        endCurrent(track);
        if (!next) {
            // Holds the animation, not the entry, because the entry is recycled when its END is
            // delivered.
            track.held = a->anim_;
            return;
        }
        startQueued(track);
    }
}

// Moves the entry's time to `to`, queueing its events and completions in time
// order: (from, to], or [0, to] on its first step. An entry that stops at `to`
// does not begin the loop that would start there.
void SkeletonTracks::play(TrackAnimation* e, int64_t to, bool stopping) {
    const AnimationData& anim = *e->anim_;
    int64_t from = e->time_, d = anim.duration;
    bool fresh = e->fresh_;
    e->time_ = to;
    e->fresh_ = false;
    // Leaving out `from` keeps an event on a step boundary from firing twice. A fresh entry has no
    // earlier step, so its events at time 0 are let in.
    auto inRange = [&](int64_t t) { return (t > from || (fresh && t == from)) && t <= to; };
    if (!e->loop_ || d == 0) {
        for (const EventKey& k : anim.events)
            if (inRange(k.time)) deliveries_.push_back({Kind::EVENT, e, 0, &k.event});
        // The loops_ test makes a once entry complete a single time, though its clock may run on
        // past the end. A zero-length loop reports its events but no completion.
        if (!e->loop_ && e->loops_ == 0 && to >= d) {
            e->loops_ = 1;
            deliveries_.push_back({Kind::COMPLETE, e, 1, nullptr});
        }
        return;
    }
    int64_t firstLoop = from / d;
    if (to / d - firstLoop > MAX_LOOPS_PER_STEP) {
        // A microsecond-long loop under a long step: count the loops, report only the last ones.
        int64_t skipped = to / d - firstLoop - MAX_LOOPS_PER_STEP;
        e->loops_ += int(std::min<int64_t>(skipped, std::numeric_limits<int>::max() - e->loops_));
        firstLoop += skipped;
        from = firstLoop * d;
        fresh = false;
    }
    // For a length of 1000, going from 900 to 2100 visits the loops at 0, 1000 and 2000:
    // completions fall at 1000 and 2000, and the last loop adds events up to its own time 100.
    for (int64_t base = firstLoop * d; base < to || (base == to && !stopping); base += d) {
        for (const EventKey& k : anim.events)
            if (inRange(base + k.time)) deliveries_.push_back({Kind::EVENT, e, 0, &k.event});
        if (inRange(base + d)) {
            ++e->loops_;
            deliveries_.push_back({Kind::COMPLETE, e, e->loops_, nullptr});
        }
    }
}

// Needs a non-empty queue.
void SkeletonTracks::startQueued(Track& track) {
    TrackAnimation* e = track.queued;
    track.queued = e->next_;
    e->next_ = nullptr;
    track.current = e;
    track.held = nullptr;
    deliveries_.push_back({Kind::START, e, 0, nullptr});
    // The new head can be timed only now, as its start counts from the end of the entry just
    // started.
    if (TrackAnimation* after = track.queued) after->startAt_ = nextCompletion(*e) + after->delay_;
}

void SkeletonTracks::endCurrent(Track& track) {
    if (!track.current) return;
    // Not recycled here, because this record and earlier ones still point to the entry.
    deliveries_.push_back({Kind::END, track.current, 0, nullptr});
    track.current = nullptr;
}

void SkeletonTracks::discardQueue(Track& track) {
    while (TrackAnimation* e = track.queued) {
        track.queued = e->next_;
        // These never started, so no record refers to them and they go back at once, without
        // callbacks.
        recycle(e);
    }
}

void SkeletonTracks::deliver() {
    if (delivering_) return;   // the outer drain picks up what listeners add
    delivering_ = true;
    // Index loop: listeners may append while we walk.
    for (std::size_t i = 0; i < deliveries_.size(); ++i) {
        // A copy, since a listener that appends can reallocate the list.
        Delivery d = deliveries_[i];
        TrackAnimation* e = d.entry;
        switch (d.kind) {
            case Kind::START:
                if (e->onStart_) e->onStart_(e);
                if (onStart_) onStart_(e);
                break;
            case Kind::END:
                if (e->onEnd_) e->onEnd_(e);
                if (onEnd_) onEnd_(e);
                // Follows both listeners, so an animation started inside them can't be given this
                // entry while it is still in use.
                recycle(e);
                break;
            case Kind::COMPLETE:
                if (e->onComplete_) e->onComplete_(e, d.loopCount);
                if (onComplete_) onComplete_(e, d.loopCount);
                break;
            case Kind::EVENT:
                if (e->onEvent_) e->onEvent_(e, *d.event);
                if (onEvent_) onEvent_(e, *d.event);
                break;
        }
    }
    deliveries_.clear();
    delivering_ = false;
}

}   // namespace eng
