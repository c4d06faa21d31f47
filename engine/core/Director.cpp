/*
 * Steps the game one fixed frame at a time and holds the scenes while doing so. A request to
 * replace, push or pop a scene is just recorded; mainLoop() carries it out through switchScene(),
 * after the queued calls and before the timers. The pointers in running_, next_ and stack_ each
 * hold one reference, and a switch moves that reference along instead of taking a new one. The
 * main scheduler, the action manager and the dispatcher share pausedTargets_ by pointer.
 */
#include "engine/core/Director.h"

#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"

namespace eng {

Director* Director::getInstance() {
    static Director* instance = new Director();   // never destroyed: nodes reach it from their destructors
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler(&pausedTargets_)),
      animationScheduler_(new Scheduler()),
      actionManager_(new ActionManager(&pausedTargets_)),
      dispatcher_(new EventDispatcher(&pausedTargets_)),
      countingRenderer_(new Renderer()) {}

// Retaining the new view before releasing the old one keeps it alive when both are the same. Null
// just drops the current view.
void Director::setGLView(GLView* view) {
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(960, 540);
}

Vec2 Director::getVisibleOrigin() const {
    return Vec2(0, 0);
}

Size Director::getWinSize() const {
    return getVisibleSize();
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

// Retains the incoming scene before letting go of an earlier pending one, which may be the same
// object. Noting frames_ delays the switch: a request made while frame 5 runs is carried out in
// frame 6, one made before the first mainLoop() in frame 1.
void Director::replaceScene(Scene* scene) {
    if (!scene || ended_) return;
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    request_ = SceneRequest::REPLACE;
    requestFrame_ = frames_;
}

void Director::pushScene(Scene* scene) {
    if (!scene || ended_) return;
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    request_ = SceneRequest::PUSH;
    requestFrame_ = frames_;
}

// Needs no scene of its own: switchScene() takes the top of stack_, and with an empty stack it
// ends the game.
void Director::popScene() {
    if (ended_) return;
    if (next_) next_->release();
    next_ = nullptr;
    request_ = SceneRequest::POP;
    requestFrame_ = frames_;
}

void Director::switchScene() {
    SceneRequest request = request_;
    // The request and the pending scene are cleared before any scene callback runs, so a request
    // made from onExit() or onEnter() is kept for the next frame instead of being wiped.
    request_ = SceneRequest::NONE;
    Scene* incoming = next_;
    next_ = nullptr;
    if (request == SceneRequest::POP) {
        if (stack_.empty()) {
            end();
            return;
        }
        incoming = stack_.back();
        stack_.pop_back();
    }
    Scene* old = running_;
    running_ = nullptr;
    if (old) {
        old->onExit();
        // A scene that is pushed over gets onExit() but no cleanup(), as it will be entered again
        // when popped back.
        if (request == SceneRequest::PUSH) {
            stack_.push_back(old);   // keeps its reference
        } else {
            old->cleanup();
            old->release();
        }
    }
    running_ = incoming;
    if (!running_) return;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    trace::event("scene", running_->getName().empty() ? "Scene" : running_->getName());
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::queueInput(std::function<void()> event) {
    inputQueue_.push_back(std::move(event));
}

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(fn));
}

void Director::mainLoop() {
    if (ended_) return;
    ++frames_;
    if (!animating_) return;

    {
        // Swapping under the lock and running without it lets a queued function call
        // runOnMainThread() without a deadlock; what it adds waits for the next frame.
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        inputRunning_.swap(mainThreadQueue_);
    }
    for (auto& fn : inputRunning_) fn();
    inputRunning_.clear();
    // Input queued by the functions above still runs in this frame, while input queued by an input
    // event waits for the next one.
    inputRunning_.swap(inputQueue_);
    for (auto& event : inputRunning_) event();
    inputRunning_.clear();

    if (request_ != SceneRequest::NONE && frames_ > requestFrame_) switchScene();
    if (ended_) return;

    if (!paused_) {
        scheduler_->update(FRAME_TIME);
        actionManager_->update(FRAME_TIME);
        animationScheduler_->update(FRAME_TIME);
    }

    Renderer& renderer = renderer_ ? *renderer_ : *countingRenderer_;
    renderer.beginFrame();
    renderer.resetVisitOrder();
    if (running_) running_->visit(renderer, AffineTransform::identity(), false);
    renderer.endFrame();
    if (view_) view_->swapBuffers();
    if (afterFrame_) afterFrame_();

    FrameReleasePool::current().drain();
}

void Director::releaseScenes() {
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    // Comes after the running scene's onExit() and cleanup(), so a scene requested from those is
    // dropped too.
    if (next_) next_->release();
    next_ = nullptr;
    request_ = SceneRequest::NONE;
    // Stacked scenes had their onExit() when they were pushed over, so cleanup() is all they still
    // need.
    for (Scene* s : stack_) {
        s->cleanup();
        s->release();
    }
    stack_.clear();
}

void Director::end() {
    if (ended_) return;
    releaseScenes();
    ended_ = true;
    inputQueue_.clear();
    FrameReleasePool::current().drain();
}

void Director::stopWithError(const std::string& message) {
    log("director", "the game stops: %s", message.c_str());
    if (stopError_.empty()) stopError_ = message;
}

void Director::resetForTesting() {
    stopError_.clear();
    releaseScenes();
    inputQueue_.clear();
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        mainThreadQueue_.clear();
    }
    afterFrame_ = nullptr;
    FrameReleasePool::current().drain();
    // New services first: freeing the old ones may free nodes, which reach the Director.
    Scheduler* oldScheduler = scheduler_;
    Scheduler* oldAnimation = animationScheduler_;
    ActionManager* oldActions = actionManager_;
    EventDispatcher* oldDispatcher = dispatcher_;
    scheduler_ = new Scheduler(&pausedTargets_);
    animationScheduler_ = new Scheduler();
    actionManager_ = new ActionManager(&pausedTargets_);
    dispatcher_ = new EventDispatcher(&pausedTargets_);
    delete oldActions;
    delete oldScheduler;
    delete oldAnimation;
    delete oldDispatcher;
    // Cleared once the old services are gone, so that old pauses do not carry over to the new
    // ones, which read the same record.
    pausedTargets_.clear();
    FrameReleasePool::current().drain();
    setGLView(nullptr);
    renderer_ = nullptr;
    interval_ = FRAME_TIME;
    displayStats_ = false;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    frames_ = 0;
    requestFrame_ = 0;
}

}   // namespace eng
