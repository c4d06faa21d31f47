#pragma once
// Runs the game in an SDL2 window: frames paced to the Director's interval
// (50 per second), mouse as the single touch, the game's keyboard shortcuts,
// F11 for full screen, minimising or losing focus sends the app to the
// background. --screenshot FILE --at-frame N writes that frame as PNG and exits;
// --window-size WxH opens the window at that size (960x540 else).
// F3 shows a frame counter, F4 steps the render scale setting (automatic, 1,
// 0.9 ... 0.5); --stats prints the run's figures at exit;
// --record FILE writes the mouse, keys and controller as script lines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdl/SdlInput.h"
#include "platform/desktop/FrameCounter.h"
#include "platform/host/FrameStats.h"
#include "platform/host/HostOptions.h"
#include "platform/host/HostSession.h"
#include "platform/host/RenderScaleChoice.h"

union SDL_Event;

namespace eng {
class DesktopGLView;
class GLRenderer;
}   // namespace eng

class DesktopHost {
public:
    explicit DesktopHost(const HostOptions& options);
    ~DesktopHost();
    int run();

private:
    bool parseOwnOptions(std::string& error);
    void handle(const SDL_Event& event);
    // The game input the event was, written to the session's recording.
    void recordInput(const SDL_Event& event, bool wasTouching);
    void goToBackground();
    void comeToForeground();
    void syncViewport();

    HostSession session_;
    std::string screenshotFile_;
    uint64_t screenshotFrame_ = 1;
    int windowWide_ = 960, windowHigh_ = 540;
    eng::DesktopGLView* view_ = nullptr;
    std::unique_ptr<eng::GLRenderer> renderer_;
    std::unique_ptr<FrameCounter> counter_;
    FrameStats stats_;
    std::optional<RenderScaleChoice> renderScale_;   // once the store is open
    bool quit_ = false;
    eng::SdlInput input_;
    bool inBackground_ = false;
    eng::Vec2 lastTouch_;
    int viewportWide_ = 0, viewportHigh_ = 0;
    float designWide_ = 0, designHigh_ = 0;
};
