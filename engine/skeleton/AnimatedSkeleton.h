#pragma once
// A node showing one skeleton with animation tracks. It advances in the
// skeleton phase of each frame (the Director's animation scheduler) while it is
// in a running scene, so its listeners fire there and nothing moves while the
// Director is paused. Made from a missing or broken file it is an empty node
// that accepts every call.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonTracks.h"

namespace eng {

struct SkeletonData;

class AnimatedSkeleton : public Node {
public:
    // scale multiplies every length of the skeleton.
    static AnimatedSkeleton* createWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // An empty node standing in for a skeleton that has no file to read (its
    // table row is missing): `standsInFor` says which, in every log line of it.
    static AnimatedSkeleton* createEmpty(const std::string& standsInFor);
    ~AnimatedSkeleton() override;

    TrackAnimation* startAnimation(int track, const std::string& name, bool loop);
    TrackAnimation* queueAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackAnimation* getCurrentAnimation(int track = 0) const { return state_.getCurrentAnimation(track); }
    void stopAllTracks();
    void stopTrack(int track = 0);
    void setTimeScale(float scale) { state_.setTimeScale(scale); }   // 0 freezes
    float getTimeScale() const { return state_.getTimeScale(); }
    void resetPose();
    Bone* findBone(const std::string& name);   // posed as of now; null when unknown
    bool hasSkeleton() const { return data_ != nullptr; }
    Skeleton& getSkeleton() { return skeleton_; }

    // The set-up pose's box: in the node's own space, and in the parent's.
    Rect getSkeletonBounds() const;
    Rect getSkeletonBoundingBox() const;

    // Node-wide listeners, called after the entry's own ones.
    void onAnimationStart(TrackAnimation::StartListener fn) { state_.onAnimationStart(std::move(fn)); }
    void onAnimationEnd(TrackAnimation::EndListener fn) { state_.onAnimationEnd(std::move(fn)); }
    void onAnimationComplete(TrackAnimation::CompleteListener fn) { state_.onAnimationComplete(std::move(fn)); }
    void onAnimationEvent(TrackAnimation::EventListener fn) { state_.onAnimationEvent(std::move(fn)); }
    // Listeners of one entry (a null entry is ignored).
    void onTrackStart(TrackAnimation* e, TrackAnimation::StartListener fn) {
        if (e) e->onAnimationStart(std::move(fn));
    }
    void onTrackEnd(TrackAnimation* e, TrackAnimation::EndListener fn) {
        if (e) e->onAnimationEnd(std::move(fn));
    }
    void onTrackComplete(TrackAnimation* e, TrackAnimation::CompleteListener fn) {
        if (e) e->onAnimationComplete(std::move(fn));
    }
    void onTrackEvent(TrackAnimation* e, TrackAnimation::EventListener fn) {
        if (e) e->onAnimationEvent(std::move(fn));
    }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;
    // Also stop and restart the animation (leaving the scene pauses, entering resumes).
    void pause() override;
    void resume() override;

private:
    AnimatedSkeleton(std::shared_ptr<const SkeletonData> data, float scale);
    void updatePose();

    std::shared_ptr<const SkeletonData> data_;
    float scale_;
    Skeleton skeleton_;
    SkeletonTracks state_;
    bool poseDirty_ = true;
    bool paused_ = false;
};

}   // namespace eng
