/*
 * Reads an entry's name and length and clears it to its defaults; without an animation the name is
 * empty and the duration 0.
 */
#include "engine/skeleton/TrackAnimation.h"

#include "engine/skeleton/AnimationData.h"

namespace eng {

const std::string& TrackAnimation::getAnimationName() const {
    static const std::string none;
    return anim_ ? anim_->name : none;
}

float TrackAnimation::getDuration() const {
    // Divided as double before narrowing, so 1500000 microseconds give 1.5.
    return anim_ ? float(double(anim_->duration) / 1e6) : 0;
}

void TrackAnimation::reset() {
    anim_ = nullptr;
    track_ = 0;
    loop_ = false;
    timeScale_ = 1;
    time_ = delay_ = startAt_ = waitLeft_ = 0;
    fresh_ = true;
    loops_ = 0;
    next_ = nullptr;
    onStart_ = nullptr;
    onEnd_ = nullptr;
    onComplete_ = nullptr;
    onEvent_ = nullptr;
}

}   // namespace eng
