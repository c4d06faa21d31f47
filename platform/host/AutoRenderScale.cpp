#include "platform/host/AutoRenderScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SLOW_SECONDS_TO_LOWER = 2;
constexpr int ROOMY_SECONDS_TO_RAISE = 10;
constexpr int SECONDS_SKIPPED_AFTER_A_CHANGE = 1;
// Frames over the budget a second may have and still count as holding it.
constexpr int SLOW_FRAMES_ALLOWED = 1;
// Lowering aims below the budget, raising wants its guessed time further below
// still: the two never undo each other.
constexpr double LOWER_TO = 0.8;
constexpr double RAISE_WITHIN = 0.7;

// Scales are kept on a grid of STEP so that repeated changes cannot drift.
float onGrid(double scale) {
    return float(std::floor(scale / AutoRenderScale::STEP + 1e-6) * AutoRenderScale::STEP);
}

}   // namespace

void AutoRenderScale::setLowest(float lowest) {
    lowest_ = std::clamp(lowest, LOWEST, 1.0f);
    if (scale_ < lowest_) scale_ = lowest_;
}

float AutoRenderScale::addFrame(double frameMs) {
    second_[std::size_t(framesInSecond_++)] = frameMs;
    if (framesInSecond_ == FRAMES_PER_SECOND) {
        framesInSecond_ = 0;
        judgeSecond();
    }
    return scale_;
}

void AutoRenderScale::judgeSecond() {
    if (secondsToSkip_ > 0) {
        --secondsToSkip_;
        return;
    }
    // The second's time that all but its allowed slow frames stay within.
    std::array<double, FRAMES_PER_SECOND> sorted = second_;
    std::nth_element(sorted.begin(), sorted.end() - 1 - SLOW_FRAMES_ALLOWED, sorted.end());
    const double held = sorted[sorted.size() - 1 - SLOW_FRAMES_ALLOWED];

    if (held > BUDGET_MS) {
        roomySeconds_ = 0;
        if (++slowSeconds_ < SLOW_SECONDS_TO_LOWER) return;
        // Time taken as all drawing, which goes with the scale squared: a guess
        // that lowers a little too far rather than not far enough.
        const double wanted = scale_ * std::sqrt(BUDGET_MS * LOWER_TO / held);
        change(std::min(onGrid(wanted), scale_ - STEP));
        return;
    }
    slowSeconds_ = 0;
    if (scale_ >= 1.0f) return;
    const double up = std::min(1.0, double(scale_) + 2 * STEP);
    const double guessed = held * (up * up) / (double(scale_) * scale_);
    roomySeconds_ = guessed <= BUDGET_MS * RAISE_WITHIN ? roomySeconds_ + 1 : 0;
    if (roomySeconds_ >= ROOMY_SECONDS_TO_RAISE) change(onGrid(up));
}

void AutoRenderScale::change(float to) {
    to = std::clamp(to, lowest_, 1.0f);
    slowSeconds_ = 0;
    roomySeconds_ = 0;
    if (to == scale_) return;
    scale_ = to;
    secondsToSkip_ = SECONDS_SKIPPED_AFTER_A_CHANGE;
}
