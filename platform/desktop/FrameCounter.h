#pragma once
// The window's on-screen counter (F3): frames per second, draw calls, the
// fill in screen layers, the time a frame takes and the render scale, in small text at the top left, drawn over the
// scene by the renderer. Off until toggled.
#include <chrono>
#include <cstddef>

namespace eng {
class Label;
class Renderer;
}   // namespace eng

class FrameCounter {
public:
    explicit FrameCounter(eng::Renderer& renderer);
    ~FrameCounter();
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    void toggle();
    // After every frame: its draw calls, its fill, how long it took and its render scale.
    void addFrame(std::size_t drawCalls, double fillLayers, std::chrono::steady_clock::duration took,
                  float renderScale);

private:
    eng::Renderer& renderer_;
    eng::Label* label_ = nullptr;
    bool shown_ = false;
    int frames_ = 0;
    double busyMs_ = 0;
    std::chrono::steady_clock::time_point since_;
};
