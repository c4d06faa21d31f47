#pragma once
// Which render scale a window's frames are drawn at: the --render-scale flag's
// for this launch, else the player's stored setting, else the automatic one
// chosen from the frame times. The window and the page share it.
#include <chrono>
#include <optional>

#include "platform/host/AutoRenderScale.h"

class RenderScaleChoice {
public:
    // Reads the setting: the store must be open.
    explicit RenderScaleChoice(std::optional<float> flag);
    // The scale to draw at now.
    float scale() const { return fixed_ ? *fixed_ : automatic_.scale(); }
    // After each drawn frame: its time, and the scale under which the window
    // draws no fewer pixels; the scale for the next frames.
    float afterFrame(std::chrono::steady_clock::duration took, float lowest);
    // The player's next choice (automatic, 1, 0.9 ... 0.5), stored and used from now on.
    void stepSetting();

private:
    std::optional<float> fixed_;
    AutoRenderScale automatic_;
};
