#pragma once
// The browser host: the page's query as the command line, the save folder in
// IndexedDB, the canvas, and the same frame loop as the desktop's: exactly 50
// game frames per second of wall time, whatever the display's refresh rate.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/host/FrameStats.h"
#include "platform/host/HostOptions.h"
#include "platform/host/HostSession.h"
#include "platform/host/RenderScaleChoice.h"

namespace eng {
class GLRenderer;
class WebAudioEngine;
class WebGLView;
class WebInput;
}   // namespace eng

class WebHost {
public:
    static constexpr const char* ASSET_FOLDER = "/assets";
    static constexpr const char* SAVE_FOLDER = "/save";

    explicit WebHost(const HostOptions& options);
    ~WebHost();
    // Builds the backends and launches the game; false when it cannot run.
    bool start();
    // One turn of the page's loop: the game frames due by the wall clock.
    void tick();
    // The canvas's pixels and the drawing follow the page's size and pixel ratio.
    void fitToPage();
    // The game waits while the page is hidden or a phone is held upright.
    void setHidden(bool hidden);
    void setUpright(bool upright);
    // The page is closing: the store's last values go to IndexedDB.
    void saveNow();
    // With ?stats: the stats line on the console, of the frames so far (when the page is
    // hidden, the frames run out or the page closes).
    void printStats() const;
    // The pictures and sounds past the start menu come after the game starts; it waits
    // for them on the frame it leaves the start menu.
    void restArrived();
    // Holds the game on its current frame (a screenshot of an exact frame), or lets it go on.
    void hold(bool held);
    uint64_t frame() const { return frame_; }

private:
    void step();
    void followPageState();
    bool needsRest() const;
    HostSession session_;
    FrameStats stats_;
    std::optional<RenderScaleChoice> renderScale_;   // once the store is open
    eng::WebGLView* view_ = nullptr;
    std::unique_ptr<eng::GLRenderer> renderer_;
    std::unique_ptr<eng::WebInput> input_;
    eng::WebAudioEngine* audio_ = nullptr;   // owned by the AudioEngine instance
    uint64_t frame_ = 0;                     // game frames stepped
    double epoch_ = 0;                       // wall time (ms) at which frame_ 0 was due
    long syncedCommits_ = 0;                 // store commits already handed to IndexedDB
    double copyStarted_ = 0;                 // wall time (ms) of the last copy to IndexedDB the loop started
    bool inBackground_ = false;
    bool hidden_ = false, upright_ = false;
    bool held_ = false;
    bool restPending_ = false, waitingForRest_ = false;
    bool stopped_ = false;
};
