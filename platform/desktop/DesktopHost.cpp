/*
 * Checks the window's own flags, opens the window, renderer and session in that order, then loops
 * one frame at a time: events, script, viewport, the Director's step, measurements and a wait for
 * the next deadline. Input events go to SdlInput first and are passed on for recording when it
 * takes them; what it declines is read as quit or window events. Background state is kept in one
 * flag, so overlapping desktop events switch the session once. The Director holds the renderer as
 * a raw pointer, which has to be withdrawn before the renderer is destroyed.
 */
#include "platform/desktop/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/gl/GLRenderer.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlInput.h"
#include "platform/autoplay/AutoplayInput.h"
#include "platform/desktop/DesktopEntry.h"

namespace {
constexpr int MAX_WINDOW_SIDE = 16384;
}

// The temporary host lives until run() has returned, so its destructor has detached the renderer
// from the Director before the caller gets the exit code.
int runDesktop(const HostOptions& options) {
    return DesktopHost(options).run();
}

DesktopHost::DesktopHost(const HostOptions& options) : session_(options) {}

// The counter clears its overlay through the renderer when destroyed, so it goes first; then the
// Director drops its raw pointer, before the member destructors free the renderer.
DesktopHost::~DesktopHost() {
    counter_.reset();
    eng::Director::getInstance()->setRenderer(nullptr);
}

// Takes flag and value pairs from the options left as unknown; a repeated flag overwrites the
// earlier value. On failure `error` holds the message, which run() prints with the usage text
// before it opens a window.
bool DesktopHost::parseOwnOptions(std::string& error) {
    const auto& args = session_.options().unknown;
    bool atFrameGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--screenshot" && flag != "--at-frame" && flag != "--window-size") {
            error = "unknown option " + flag;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (flag == "--screenshot") {
            screenshotFile_ = value;
        } else if (flag == "--window-size") {
            int wide = 0, high = 0, used = 0;
            // %n stores how many characters were read and is not counted in the result, so 2 means
            // both numbers matched and `used` exposes trailing text: 960x540 gives 7 of 7,
            // 960x540px gives 7 of 9. At most five characters a side also keep the numbers within
            // int.
            const bool read = std::sscanf(value.c_str(), "%5dx%5d%n", &wide, &high, &used) == 2;
            if (!read || used != int(value.size()) || wide < 1 || high < 1 || wide > MAX_WINDOW_SIDE ||
                high > MAX_WINDOW_SIDE) {
                error = "--window-size needs WIDTHxHEIGHT in pixels, 1 to " + std::to_string(MAX_WINDOW_SIDE) +
                        " each, not '" + value + "'";
                return false;
            }
            windowWide_ = wide;
            windowHigh_ = high;
        } else {
            char* end = nullptr;
            const long long n = std::strtoll(value.c_str(), &end, 10);
            // `end` stops at the first character that is not part of the number: 120 leaves it on
            // the terminator, 12a on the a, which is refused. Frames count from 1 in run(), so 0
            // would never match.
            if (value.empty() || *end != '\0' || n < 1) {
                error = "--at-frame needs a frame number of 1 or more, not '" + value + "'";
                return false;
            }
            screenshotFrame_ = uint64_t(n);
            atFrameGiven = true;
        }
    }
    // Tested after the loop so that the two flags may come in either order.
    if (atFrameGiven && screenshotFile_.empty()) {
        error = "--at-frame goes with --screenshot FILE";
        return false;
    }
    return true;
}

int DesktopHost::run() {
    std::string error;
    if (!parseOwnOptions(error)) {
        std::fprintf(stderr, "brisklander: %s\n%s", error.c_str(), hostUsage());
        return HostSession::EXIT_USAGE;
    }
    view_ = eng::DesktopGLView::create("My Game", windowWide_, windowHigh_);
    if (!view_) {
        std::fprintf(stderr, "brisklander: no window could be opened; run with --headless instead\n");
        return 1;
    }
    input_.openControllers();
    // The renderer asks the opened view whether it runs on GLES, and the counter keeps a reference
    // to the renderer, so the three are made in this order.
    renderer_ = std::make_unique<eng::GLRenderer>(view_->isGLES());
    counter_ = std::make_unique<FrameCounter>(*renderer_);
    eng::Director::getInstance()->setRenderer(renderer_.get());
    // When open() gives nothing, the audio engine set before stays in place.
    if (auto audio = eng::SdlAudioEngine::open()) eng::AudioEngine::setInstance(std::move(audio));
    session_.setGraphicsRebuild([this] { renderer_->rebuildPrograms(); });
    attachAutoplay(session_);
    if (int exitCode = session_.start(view_)) return exitCode;
    renderScale_.emplace(session_.options().renderScale);
    renderer_->setRenderScale(renderScale_->scale());

    const bool capturing = !screenshotFile_.empty();
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 deadline = SDL_GetPerformanceCounter();
    int exitCode = 0;
    bool shotWritten = false;
    eng::Director* director = eng::Director::getInstance();
    for (uint64_t frame = 1;; ++frame) {
        session_.beginFrame(frame);
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        // Events are drained before this test, so closing the window ends the run before the frame
        // is scripted or drawn.
        if (quit_ || session_.shouldStop(frame)) break;
        if (!session_.applyScript(frame)) {
            exitCode = HostSession::EXIT_SCRIPT_FAILED;
            break;
        }
        // The request has to come before mainLoop(), which draws the frame; takeCapture() collects
        // the picture afterwards.
        if (capturing && frame == screenshotFrame_) renderer_->captureNextFrame();
        syncViewport();
        // Only the Director's step is timed. The pacing wait is left out, so the figure shows the
        // work in a frame and not its interval.
        const auto frameStart = std::chrono::steady_clock::now();
        director->mainLoop();
        const auto took = std::chrono::steady_clock::now() - frameStart;
        // Read before afterFrame() chooses the next scale, so the figures carry the one this frame
        // was drawn with.
        const float scale = renderer_->getRenderScale();
        if (session_.options().stats) {
            stats_.addFrame(renderer_->getDrawCallCount(), renderer_->getFillLayers(), took, scale);
        }
        counter_->addFrame(renderer_->getDrawCallCount(), renderer_->getFillLayers(), took, scale);
        renderer_->setRenderScale(renderScale_->afterFrame(took, renderer_->getLowestRenderScale()));

        eng::RgbaImage shot;
        if (capturing && renderer_->takeCapture(shot)) {
            shotWritten = true;
            exitCode = eng::savePng(shot, screenshotFile_) ? 0 : 1;
            break;
        }
        if (capturing) continue;   // screenshots are taken as fast as frames can be drawn
        // Wall-clock pacing; after a long stall (a debugger, a slow load) start afresh, no catching up.
        const float interval =
            director->getAnimationInterval() > 0 ? director->getAnimationInterval() : eng::Director::FRAME_TIME;
        // Counted from the last deadline and not from now, so small delays don't add up. With an
        // interval of 0.02 s and 1,000,000 ticks per second the step is 20,000 ticks.
        deadline += Uint64(double(interval) * double(ticksPerSecond));
        const Uint64 now = SDL_GetPerformanceCounter();
        // Up to a quarter of a second late, the deadline is kept and frames run without a wait
        // until they catch up: 100 ms behind, with 5 ms of work per 20 ms interval, 15 ms are
        // regained each frame, so it takes seven.
        if (now > deadline + ticksPerSecond / 4) {
            deadline = now;
        } else if (deadline > now) {
            SDL_Delay(Uint32((deadline - now) * 1000 / ticksPerSecond));
        }
    }
    // A script failure keeps its own exit code; this is for a run that was quit or stopped before
    // the picture was taken.
    if (capturing && !shotWritten && exitCode == 0) {
        std::fprintf(stderr, "brisklander: the run ended before frame %llu was drawn; no screenshot\n",
                     static_cast<unsigned long long>(screenshotFrame_));
        exitCode = 1;
    }
    session_.finish();
    if (!session_.stopError().empty()) {
        std::fprintf(stderr, "brisklander: %s\n", session_.stopError().c_str());
        // A player is told in the window; a scripted or timed run has no one to close a dialog.
        const HostOptions& options = session_.options();
        if (options.scriptFile.empty() && options.frames < 0 && !options.autoplay && !capturing) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Brisk Lander", session_.stopError().c_str(),
                                     view_->getWindow());
        }
        // A stop error replaces whatever code the loop left, a script failure's included.
        exitCode = 1;
    }
    if (session_.options().stats) std::printf("%s\n", stats_.line().c_str());
    return exitCode;
}

// Called each frame, but the renderer is touched only when the drawable size or the design size
// has changed. The remembered sizes start at 0, so the first frame with a real size sets the
// viewport.
void DesktopHost::syncViewport() {
    int wide = 0, high = 0;
    view_->getDrawableSize(wide, high);
    const eng::Size design = view_->getDesignResolutionSize();
    if (wide != viewportWide_ || high != viewportHigh_ || design.width != designWide_ || design.height != designHigh_) {
        renderer_->setViewport(wide, high, design);
        viewportWide_ = wide;
        viewportHigh_ = high;
        designWide_ = design.width;
        designHigh_ = design.height;
    }
}

// Minimising can also bring a loss of focus, so the flag lets only the first of the two through. A
// touch still held is recorded as cancelled at its last known point, and that must happen before
// cancelTouch(), after which isTouching() no longer tells of it.
void DesktopHost::goToBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (input_.isTouching()) {
        ScriptEvent cancel;
        cancel.kind = ScriptEvent::Kind::CANCEL;
        cancel.x = lastTouch_.x;
        cancel.y = lastTouch_.y;
        session_.recordInput(cancel);
    }
    input_.cancelTouch();
    session_.enterBackground();
}

// Does nothing unless goToBackground() ran, so a focus gain after an ignored focus loss, or after
// a restore, has no effect.
void DesktopHost::comeToForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    session_.enterForeground();
}

// The host's own keys come first and return on press and release alike, so neither the game nor
// the recording sees them; a held key acts once because repeats are skipped.
void DesktopHost::handle(const SDL_Event& event) {
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F11) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) view_->toggleFullscreen();
        return;
    }
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F3) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) counter_->toggle();
        return;
    }
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F4) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat && renderScale_) {
            renderScale_->stepSetting();
            renderer_->setRenderScale(renderScale_->scale());
        }
        return;
    }
    // Must be read before input_.handle(), which may begin or end the touch; recordInput()
    // compares the state before and after.
    const bool wasTouching = input_.isTouching();
    if (input_.handle(event, *view_)) {
        recordInput(event, wasTouching);
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The renderer follows later in the same frame, when syncViewport() finds the
                    // new size.
                    view_->updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    goToBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    comeToForeground();
                    break;
                // A scripted or screenshot run is not at the mercy of the desktop's focus.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (session_.options().scriptFile.empty() && screenshotFile_.empty()) goToBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    comeToForeground();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Writes down what the event meant to the game, not the raw event: a button press counts only if
// it began a touch and a release only if it ended one. A second mouse button pressed during a
// touch leaves the state as it was and is not recorded.
void DesktopHost::recordInput(const SDL_Event& event, bool wasTouching) {
    ScriptEvent e;
    auto touch = [&](ScriptEvent::Kind kind, int x, int y) {
        // Stored in design coordinates, so a recording doesn't depend on the window's size;
        // goToBackground() reuses the point for its cancel.
        lastTouch_ = view_->frameToDesign(eng::Vec2(float(x), float(y)));
        e.kind = kind;
        e.x = lastTouch_.x;
        e.y = lastTouch_.y;
        session_.recordInput(e);
    };
    auto key = [&](eng::KeyCode code, bool pressed) {
        e.kind = ScriptEvent::Kind::KEY;
        e.key = int(code);
        e.value = pressed ? 1 : 0;
        session_.recordInput(e);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (!wasTouching && input_.isTouching()) touch(ScriptEvent::Kind::DOWN, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (wasTouching) touch(ScriptEvent::Kind::MOVE, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (wasTouching && !input_.isTouching()) touch(ScriptEvent::Kind::UP, event.button.x, event.button.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) key(eng::SdlInput::keyCodeOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Controller buttons are recorded as key codes, in the same KEY events as the
            // keyboard.
            key(eng::SdlInput::keyCodeOfButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}
