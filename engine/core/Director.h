#pragma once
// The one Director: owns the running scene, the scheduler, the action manager,
// the event dispatcher and the skeleton-animation scheduler, and steps one
// fixed frame of 0.02 s per mainLoop(). Frame order: queued input -> scene
// replacement -> scheduler -> actions -> skeleton animations -> render ->
// autorelease pool drained. Frames are numbered from 1 (getTotalFrames() during
// the first mainLoop() is 1); docs/engine.md has the exact rules.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GLView.h"
#include "engine/core/PausedTargets.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    static constexpr float FRAME_TIME = 0.02f;

    void setGLView(GLView* view);   // retained
    GLView* getGLView() const { return view_; }
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    Size getVisibleSize() const;   // the design size under the exact-fit policy
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    // Scene changes take effect in the scene step of the next frame: the old
    // scene gets onExit() and cleanup() and is released, the new one onEnter().
    // The last request before that step wins. Traces "scene NAME".
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    void pushScene(Scene* scene);
    void popScene();

    void pause();   // stops timers, actions and animations; still renders and takes touches
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();   // mainLoop() only counts the frame until startAnimation()
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void mainLoop();   // one fixed frame
    void end();        // tears the running scene down (exit and cleanup), then stops
    bool hasEnded() const { return ended_; }
    // A fault the game cannot get past (its start menu's layout, its asset
    // tree): logged and kept (the first one), and the host ends the game after
    // the frame, telling the player (headless: exit code 1; a window: a dialog).
    void stopWithError(const std::string& message);
    const std::string& getStopError() const { return stopError_; }
    uint64_t getTotalFrames() const { return frames_; }   // mainLoop() calls so far, stopped ones included

    Scheduler* getScheduler() const { return scheduler_; }
    Scheduler* getAnimationScheduler() const { return animationScheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }
    // Pauses one node's timers, actions and listeners together (Node::pause).
    PausedTargets& getPausedTargets() { return pausedTargets_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }   // not owned
    Renderer* getRenderer() const { return renderer_; }

    // Input the host queues between frames; dispatched at the start of the next one.
    void queueInput(std::function<void()> event);
    // The one call that is safe from any thread (host callbacks): fn runs on
    // the main thread at the start of the next frame that runs, before the input.
    void runOnMainThread(std::function<void()> fn);
    // Called after every rendered frame (screenshots, tracing).
    void setAfterFrameHook(std::function<void()> hook) { afterFrame_ = std::move(hook); }

    // Resets everything to a fresh state (tests only).
    void resetForTesting();

private:
    enum class SceneRequest { NONE, REPLACE, PUSH, POP };
    Director();
    void switchScene();
    void releaseScenes();
    GLView* view_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    SceneRequest request_ = SceneRequest::NONE;
    uint64_t requestFrame_ = 0;
    std::vector<Scene*> stack_;
    float interval_ = FRAME_TIME;
    bool displayStats_ = false, paused_ = false, animating_ = true, ended_ = false;
    std::string stopError_;
    uint64_t frames_ = 0;
    PausedTargets pausedTargets_;   // read by the scheduler, the action manager and the dispatcher
    Scheduler* scheduler_ = nullptr;
    Scheduler* animationScheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* dispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
    Renderer* countingRenderer_ = nullptr;   // used when no backend renderer is set
    std::vector<std::function<void()>> inputQueue_, inputRunning_;
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;   // guarded by mainThreadMutex_
    std::function<void()> afterFrame_;
};

}   // namespace eng
