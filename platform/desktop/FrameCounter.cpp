/*
 * Averages frame rate and working time over a batch of frames and shows them in a label that the
 * renderer draws as its overlay. toggle() creates the label on first use and starts a new batch;
 * addFrame() does nothing while the counter is hidden.
 */
#include "platform/desktop/FrameCounter.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/render/Renderer.h"

namespace {
constexpr int FRAMES_PER_READING = 25;   // half a second
}

FrameCounter::FrameCounter(eng::Renderer& renderer) : renderer_(renderer) {}

// The overlay is withdrawn before the label is released, so the renderer is not left pointing at
// it.
FrameCounter::~FrameCounter() {
    renderer_.setOverlay(nullptr);
    if (label_) label_->release();
}

void FrameCounter::toggle() {
    shown_ = !shown_;
    if (shown_ && !label_) {
        label_ = eng::Label::createWithFont("", "fonts/Marker Felt.ttf", 16);
        if (!label_) return;
        label_->retain();
        label_->setAnchorPoint(eng::Vec2(0, 1));
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        label_->setPosition(8, win.height - 6);
        label_->setTextColor(eng::Rgba{255, 255, 120, 255});
    }
    renderer_.setOverlay(shown_ ? label_ : nullptr);
    frames_ = 0;
    busyMs_ = 0;
    since_ = std::chrono::steady_clock::now();
}

void FrameCounter::addFrame(std::size_t drawCalls, double fillLayers, std::chrono::steady_clock::duration took,
                            float renderScale) {
    if (!shown_ || !label_) return;
    ++frames_;
    busyMs_ += std::chrono::duration<double, std::milli>(took).count();
    // 25 frames in 0.5 s with 100 ms of work read as 50 fps and 4.0 ms. Draws, layers and scale
    // are the last frame's values, not averages.
    if (frames_ < FRAMES_PER_READING) return;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - since_).count();
    char text[96];
    std::snprintf(text, sizeof text, "%.0f fps  %zu draws  %.1f layers  %.1f ms  scale %.2f",
                  seconds > 0 ? frames_ / seconds : 0.0, drawCalls, fillLayers, busyMs_ / frames_, renderScale);
    label_->setString(text);
    frames_ = 0;
    busyMs_ = 0;
    since_ = now;
}
