/*
 * Plays and draws one skeleton as a scene node. Track calls and update() only change the animation
 * state and set poseDirty_; the pose is computed by updatePose() when draw() or findBone() next
 * needs it, so several changes in a frame cost one pose. The node is scheduled on the Director's
 * animation scheduler between onEnter() and onExit(). Without skeleton data nothing is drawn and
 * the bounds are empty.
 */
#include "engine/skeleton/AnimatedSkeleton.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace eng {

AnimatedSkeleton* AnimatedSkeleton::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                   float scale) {
    auto* node = new AnimatedSkeleton(SkeletonDataCache::getInstance().get(jsonFile, atlasFile), scale);
    node->state_.setSourceName(jsonFile.empty() ? "a skeleton without a file name" : jsonFile);
    node->init();
    node->autorelease();
    return node;
}

AnimatedSkeleton* AnimatedSkeleton::createEmpty(const std::string& standsInFor) {
    log("skeleton", "%s is missing: an empty skeleton stands in", standsInFor.c_str());
    auto* node = new AnimatedSkeleton(nullptr, 1);
    node->state_.setSourceName(standsInFor);
    node->init();
    node->autorelease();
    return node;
}

// skeleton_ and state_ receive raw pointers into data_, so data_ must stay declared before them:
// it is then built first and destroyed last.
AnimatedSkeleton::AnimatedSkeleton(std::shared_ptr<const SkeletonData> data, float scale)
    : data_(std::move(data)), scale_(scale), skeleton_(data_.get()), state_(data_.get()) {}

AnimatedSkeleton::~AnimatedSkeleton() {
    // The scheduled callback captures this, so it must not outlive the node.
    Director::getInstance()->getAnimationScheduler()->unscheduleUpdate(this);
}

TrackAnimation* AnimatedSkeleton::startAnimation(int track, const std::string& name, bool loop) {
    poseDirty_ = true;
    return state_.startAnimation(track, name, loop);
}

TrackAnimation* AnimatedSkeleton::queueAnimation(int track, const std::string& name, bool loop, float delay) {
    poseDirty_ = true;
    return state_.queueAnimation(track, name, loop, delay);
}

void AnimatedSkeleton::stopAllTracks() {
    poseDirty_ = true;
    state_.stopAllTracks();
}

void AnimatedSkeleton::stopTrack(int track) {
    poseDirty_ = true;
    state_.stopTrack(track);
}

// Shows the set-up pose without touching the tracks. Clearing poseDirty_ keeps the next draw from
// posing over it, but the next unpaused update() or track call marks the pose dirty again and the
// tracks take over.
void AnimatedSkeleton::resetPose() {
    skeleton_.resetPose();
    skeleton_.updateWorldTransform(AffineTransform{scale_, 0, 0, scale_, 0, 0});
    poseDirty_ = false;
}

Bone* AnimatedSkeleton::findBone(const std::string& name) {
    if (poseDirty_) updatePose();
    return skeleton_.findBone(name);
}

// Taken from the set-up pose and scale_ only, so a playing animation does not change it: a box 200
// wide at scale 0.5 is 100 wide.
Rect AnimatedSkeleton::getSkeletonBounds() const {
    if (!data_) return Rect();
    const Rect& b = data_->setupBounds;
    return Rect(b.origin.x * scale_, b.origin.y * scale_, b.size.width * scale_, b.size.height * scale_);
}

Rect AnimatedSkeleton::getSkeletonBoundingBox() const {
    return getNodeToParentTransform().applyToRect(getSkeletonBounds());
}

void AnimatedSkeleton::update(float dt) {
    if (paused_) return;
    // Without this reference, the write to poseDirty_ after the listeners have run could touch a
    // deleted node.
    retain();   // a listener may drop the last reference to this node
    state_.update(dt);
    poseDirty_ = true;   // posed when next drawn or asked for a bone: a hidden skeleton is not
    release();
}

// Starts from the set-up pose each time, so bones and slots that no track keys any more do not
// keep values from an earlier animation. World transforms come last because they are derived from
// the local values the tracks have just set; their root carries scale_.
void AnimatedSkeleton::updatePose() {
    skeleton_.resetPose();
    state_.apply(skeleton_);
    skeleton_.updateWorldTransform(AffineTransform{scale_, 0, 0, scale_, 0, 0});
    poseDirty_ = false;
}

void AnimatedSkeleton::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!data_ || !data_->atlas) return;
    if (poseDirty_) updatePose();
    const Rgb& tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    // Rounded half up as lround would (exactly, in double), without a library call per channel.
    auto channel = [](float v) {
        // The clamp comes before the cast, as a float outside the range of uint8_t has no defined
        // conversion. For example, 0.5 becomes 127.5 and then 128.
        const float scaled = (v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255;
        return uint8_t(double(scaled) + 0.5);
    };
    const std::vector<Bone>& bones = skeleton_.getBones();
    for (const Slot& slot : skeleton_.getSlots()) {
        if (slot.attachment < 0) continue;
        const RegionAttachment& att = slot.data->attachments[slot.attachment];
        if (!att.region) continue;
        const Texture* texture = data_->atlas->getTexture(*att.region);
        if (!texture) continue;
        float a = slot.color.a * opacity;
        if (a <= 0) continue;
        // Colours are premultiplied: each channel is scaled by the slot's and node's combined
        // alpha. A white slot with alpha 0.5 on an opaque, untinted node gives 128 in all four
        // channels.
        Rgba color{channel(slot.color.r * tint.r / 255.0f * a), channel(slot.color.g * tint.g / 255.0f * a),
                   channel(slot.color.b * tint.b / 255.0f * a), channel(a)};
        AffineTransform toWorld = bones[slot.data->bone].world.concat(nodeToWorld);
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) quad[i] = Vertex{toWorld.apply(att.corners[i]), color, att.region->uv[i]};
        // Any slot blend other than ADDITIVE is drawn as premultiplied alpha.
        const BlendMode& blend =
            slot.data->blend == SlotBlend::ADDITIVE ? BlendMode::ADDITIVE : BlendMode::ALPHA_PREMULTIPLIED;
        renderer.drawQuad(texture, getProgramState(), blend, quad);
    }
}

void AnimatedSkeleton::onEnter() {
    Node::onEnter();
    Director::getInstance()->getAnimationScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, false);
}

void AnimatedSkeleton::onExit() {
    Director::getInstance()->getAnimationScheduler()->unscheduleUpdate(this);
    Node::onExit();
}

void AnimatedSkeleton::pause() {
    Node::pause();
    // The node stays scheduled while paused; update() returns early on this flag, so the tracks
    // keep their position until resume().
    paused_ = true;
}

void AnimatedSkeleton::resume() {
    Node::resume();
    paused_ = false;
}

}   // namespace eng
