#pragma once
// What the headless, the window and the browser host share around their frame
// loops: the process set-up from the options (signals, seed, trace, asset and
// data paths), the game's launch, the input script and any other input source,
// going to the background and back, and the orderly end (store flushed,
// optionally dumped). Each host installs its own text rasterizer first.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/HostOptions.h"
#include "platform/host/Script.h"

namespace eng {
class Application;
class GLView;
class Node;
}   // namespace eng

class HostSession {
public:
    static constexpr int EXIT_USAGE = 2;
    static constexpr int EXIT_SCRIPT_FAILED = 3;

    explicit HostSession(const HostOptions& options);
    ~HostSession();

    // Loads the script, sets the process up, hands the view to the Director and
    // launches the game. 0 when the game runs, else the exit code.
    int start(eng::GLView* view);
    // Applies the script's and the autoplayer's events of this frame; false when
    // one cannot be applied.
    bool applyScript(uint64_t frame);
    // The window's frame loop names its frame before it reads the window's input.
    void beginFrame(uint64_t frame) { frame_ = frame; }
    // Input that reached the game some other way (the window's mouse, keys and
    // controllers), written to the recording.
    void recordInput(ScriptEvent e);
    // A signal arrived, the Director ended, the game stopped on a fault it
    // cannot get past, or the frame budget (--frames) is spent.
    bool shouldStop(uint64_t nextFrame) const;
    // That fault's message ("" when none): the host exits with code 1 after it.
    const std::string& stopError() const;
    void finish();

    void enterBackground();
    // The app comes back; graphics are rebuilt (window host) before the
    // come-to-foreground event is posted.
    void enterForeground();
    void setGraphicsRebuild(std::function<void()> rebuild) { rebuildGraphics_ = std::move(rebuild); }
    // Events a source other than the script decides each frame (the autoplayer),
    // applied after the script's and recorded like them.
    using InputSource = std::function<std::vector<ScriptEvent>(uint64_t frame)>;
    void setInputSource(InputSource source) { inputSource_ = std::move(source); }

    const HostOptions& options() const { return options_; }
    // The first node of that name in the running scene that is visible with all its parents.
    static eng::Node* findVisibleNode(const std::string& name);

private:
    bool apply(const ScriptEvent& e);
    void record(ScriptEvent e);

    HostOptions options_;
    Script script_;
    std::unique_ptr<eng::Application> app_;
    std::function<void()> rebuildGraphics_;
    InputSource inputSource_;
    std::FILE* recording_ = nullptr;
    uint64_t frame_ = 0;
    bool finished_ = false;
};
