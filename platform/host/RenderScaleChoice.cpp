/*
 * Chooses between a fixed scale and the automatic one: while fixed_ holds a value, frame times are
 * ignored and AutoRenderScale keeps the state it had.
 */
#include "platform/host/RenderScaleChoice.h"

#include "platform/host/RenderScaleSetting.h"

RenderScaleChoice::RenderScaleChoice(std::optional<float> flag) : fixed_(flag ? flag : RenderScaleSetting::load()) {}

float RenderScaleChoice::afterFrame(std::chrono::steady_clock::duration took, float lowest) {
    if (fixed_) return *fixed_;
    automatic_.setLowest(lowest);
    return automatic_.addFrame(std::chrono::duration<double, std::milli>(took).count());
}

void RenderScaleChoice::stepSetting() {
    // Steps from the stored setting, not from fixed_, so a scale given by the flag is not the
    // starting point. An empty result hands the choice back to automatic_.
    fixed_ = RenderScaleSetting::next(RenderScaleSetting::load());
    RenderScaleSetting::save(fixed_);
}
