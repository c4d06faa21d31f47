/*
 * Turns elapsed time into a pose for each bone of the owning armature. play and playAt both end in
 * start, which picks the animation and rewinds. update then adds time, decides whether a once
 * animation has finished, and calls applyPose, which samples the timelines at the current frame
 * and hands the result to the owner's poseBone. The chosen animation is a pointer into the owner's
 * data, so that data must stay in place while it is set.
 */
#include "engine/skeleton/ArmaturePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureData.h"

namespace eng {

namespace {

// Needs at least one key. Before the first key its pose holds, and after the last key that one
// holds. In between, keys at frames 0 and 10 with x 0 and 20 give x = 5 at frame 2.5. The display
// can't be blended, so it stays the earlier key's until the next key is reached.
ArmaturePose sample(const std::vector<ArmatureKey>& keys, float frame) {
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](float f, const ArmatureKey& k) { return f < float(k.frame); });
    if (after == keys.begin()) return keys.front().pose;
    const ArmatureKey& k = *(after - 1);
    if (!k.tween || after == keys.end() || after->frame == k.frame) return k.pose;
    float f = (frame - float(k.frame)) / float(after->frame - k.frame);
    auto lerp = [f](float a, float b) { return a + (b - a) * f; };
    const ArmaturePose &a = k.pose, &b = after->pose;
    return ArmaturePose{lerp(a.x, b.x),
                        lerp(a.y, b.y),
                        lerp(a.rotation, b.rotation),
                        lerp(a.scaleX, b.scaleX),
                        lerp(a.scaleY, b.scaleY),
                        lerp(a.opacity, b.opacity),
                        a.display};
}

}   // namespace

void ArmaturePlayer::play(const std::string& name, int loop) {
    int index = owner_.data_ ? owner_.data_->findAnimation(name) : -1;
    if (index < 0) {
        log("armature", "animation \"%s\" unknown; ignored", name.c_str());
        return;
    }
    start(index, loop);
}

void ArmaturePlayer::playAt(int index, int loop) {
    if (!owner_.data_ || index < 0 || std::size_t(index) >= owner_.data_->animations.size()) {
        log("armature", "animation index %d unknown; ignored", index);
        return;
    }
    start(index, loop);
}

// Posing at once shows frame 0 without waiting for the next update, even if the player was paused.
void ArmaturePlayer::start(int index, int loop) {
    anim_ = &owner_.data_->animations[index];
    loop_ = loop < 0 ? anim_->loop : loop > 0;
    paused_ = complete_ = false;
    time_ = 0;
    applyPose();
}

void ArmaturePlayer::stop() {
    anim_ = nullptr;
    complete_ = false;
    applyPose();
}

const std::string& ArmaturePlayer::getCurrentName() const {
    static const std::string none;
    return anim_ ? anim_->name : none;
}

int ArmaturePlayer::getAnimationCount() const {
    return owner_.data_ ? int(owner_.data_->animations.size()) : 0;
}

float ArmaturePlayer::getCurrentFrame() const {
    if (!anim_) return 0;
    // 1.5 seconds at speed 1 is frame 90: with 60 frames a loop wraps to 30, a once animation
    // stays at 60.
    double frame = double(time_) / 1e6 * ArmatureData::FRAMES_PER_SECOND * anim_->speed;
    return float(loop_ ? std::fmod(frame, double(anim_->frames)) : std::min(frame, double(anim_->frames)));
}

void ArmaturePlayer::update(float dt) {
    if (!isPlaying()) return;
    time_ += std::llround(double(dt) * speedScale_ * 1e6);
    if (!loop_ && double(time_) / 1e6 * ArmatureData::FRAMES_PER_SECOND * anim_->speed >= anim_->frames)
        complete_ = true;
    // Still runs in the update that sets complete_, so the last frame is shown; later updates
    // return early.
    applyPose();
}

void ArmaturePlayer::applyPose() const {
    if (!owner_.data_) return;
    const std::vector<ArmatureBoneData>& bones = owner_.data_->bones;
    float frame = getCurrentFrame();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // Bones without a timeline in this animation keep their rest pose.
        ArmaturePose pose = bones[i].rest;
        if (anim_) {
            for (const ArmatureBoneTimeline& t : anim_->timelines) {
                if (t.bone != int(i)) continue;
                ArmaturePose key = sample(t.keys, frame);
                pose.x += key.x;
                pose.y += key.y;
                pose.rotation += key.rotation;
                pose.scaleX *= key.scaleX;
                pose.scaleY *= key.scaleY;
                pose.opacity = key.opacity;
                pose.display = key.display;
            }
        }
        owner_.poseBone(int(i), pose);
    }
}

}   // namespace eng
