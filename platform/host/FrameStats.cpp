/*
 * Collects one entry per drawn frame and condenses them into a single line of medians and maxima
 * at the end. The two addFrame overloads share the draw and fill lists, but only the timed one
 * adds frame times. Whether any times exist is what line() goes by when it decides which fields to
 * print.
 */
#include "platform/host/FrameStats.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Quantile.h"

namespace {

// Taken while the program's statics are made, before main: close to exec.
const std::chrono::steady_clock::time_point PROCESS_START = std::chrono::steady_clock::now();

}   // namespace

FrameStats::FrameStats() {
    // Half an hour of frames before any allocation.
    draws_.reserve(90000);
    fills_.reserve(90000);
    frameMs_.reserve(90000);
}

void FrameStats::addFrame(std::size_t drawCalls, double fillLayers) {
    draws_.push_back(drawCalls);
    fills_.push_back(fillLayers);
}

void FrameStats::addFrame(std::size_t drawCalls, double fillLayers, std::chrono::steady_clock::duration took,
                          float renderScale) {
    using Ms = std::chrono::duration<double, std::milli>;
    // A negative value marks the first frame as not yet timed, so this is measured once, on the
    // first timed frame, and kept.
    if (firstFrameMs_ < 0) firstFrameMs_ = Ms(std::chrono::steady_clock::now() - PROCESS_START).count();
    addFrame(drawCalls, fillLayers);
    frameMs_.push_back(Ms(took).count());
    renderScale_ = renderScale;
}

std::string FrameStats::line() const {
    // max_element returns the end iterator for an empty list, which must not be dereferenced; a
    // run of no frames reports 0.
    const std::size_t drawsMax = draws_.empty() ? 0 : *std::max_element(draws_.begin(), draws_.end());
    char text[256];
    // n holds the length so far: each later part is written at text + n, over the terminating null
    // of the one before, with the rest of the buffer as its limit.
    int n = std::snprintf(text, sizeof text, "stats frames=%zu draws_median=%zu draws_max=%zu", draws_.size(),
                          eng::quantile(draws_, 0.5), drawsMax);
    if (!frameMs_.empty()) {
        n += std::snprintf(text + n, sizeof text - std::size_t(n),
                           " frame_ms_median=%.2f frame_ms_p99=%.2f first_frame_ms=%.1f", eng::quantile(frameMs_, 0.5),
                           eng::quantile(frameMs_, 0.99), firstFrameMs_);
    }
    n += std::snprintf(text + n, sizeof text - std::size_t(n), " fill_layers=%.2f", eng::quantile(fills_, 0.5));
    if (!frameMs_.empty()) std::snprintf(text + n, sizeof text - std::size_t(n), " render_scale=%.2f", renderScale_);
    return text;
}
