#pragma once
// A node showing one skeleton with animation tracks. It advances in the
// skeleton phase of each frame (the Director's animation scheduler) while it is
// in a running scene, so its listeners fire there and nothing moves while the
// Director is paused. Made from a missing or broken file it is an empty node
// that accepts every call.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

struct SkeletonData;

class SkeletonAnimation : public Node {
public:
    // scale multiplies every length of the skeleton.
    static SkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    ~SkeletonAnimation() override;

    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return state_.getCurrent(track); }
    void clearTracks();
    void clearTrack(int track = 0);
    void setTimeScale(float scale) { state_.setTimeScale(scale); }   // 0 freezes
    float getTimeScale() const { return state_.getTimeScale(); }
    void setToSetupPose();
    Bone* findBone(const std::string& name);   // posed as of now; null when unknown
    bool hasSkeleton() const { return data_ != nullptr; }
    Skeleton& getSkeleton() { return skeleton_; }

    // The set-up pose's box: in the node's own space, and in the parent's.
    Rect getSkeletonBounds() const;
    Rect getSkeletonBoundingBox() const;

    // Node-wide listeners, called after the entry's own ones.
    void setStartListener(TrackEntry::StartListener fn) { state_.setStartListener(std::move(fn)); }
    void setEndListener(TrackEntry::EndListener fn) { state_.setEndListener(std::move(fn)); }
    void setCompleteListener(TrackEntry::CompleteListener fn) { state_.setCompleteListener(std::move(fn)); }
    void setEventListener(TrackEntry::EventListener fn) { state_.setEventListener(std::move(fn)); }
    // Listeners of one entry (a null entry is ignored).
    void setTrackStartListener(TrackEntry* e, TrackEntry::StartListener fn) { if (e) e->setStartListener(std::move(fn)); }
    void setTrackEndListener(TrackEntry* e, TrackEntry::EndListener fn) { if (e) e->setEndListener(std::move(fn)); }
    void setTrackCompleteListener(TrackEntry* e, TrackEntry::CompleteListener fn) { if (e) e->setCompleteListener(std::move(fn)); }
    void setTrackEventListener(TrackEntry* e, TrackEntry::EventListener fn) { if (e) e->setEventListener(std::move(fn)); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;
    // Also stop and restart the animation (leaving the scene pauses, entering resumes).
    void pause() override;
    void resume() override;

private:
    SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale);
    void updatePose();

    std::shared_ptr<const SkeletonData> data_;
    float scale_;
    Skeleton skeleton_;
    AnimationState state_;
    bool poseDirty_ = true;
    bool paused_ = false;
};

}  // namespace eng
