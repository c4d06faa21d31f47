#include "platform/web/WebHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/gl/GLRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/store/SettingsStore.h"
#include "engine/web/IdbfsSaveFolder.h"
#include "engine/web/StbTextRasterizer.h"
#include "engine/web/WebAudioEngine.h"
#include "engine/web/WebGLView.h"
#include "engine/web/WebInput.h"
#include "platform/autoplay/AutoplayInput.h"

namespace {

constexpr double FRAME_MS = 1000.0 * eng::Director::FRAME_TIME;
// Behind by more than this (a hidden tab, a slow load), the loop starts afresh instead of catching up.
constexpr uint64_t MAX_CATCH_UP = 12;
// The scenes the first part of the assets is made for (the rest waits for the game to leave them).
constexpr const char* FIRST_PART_SCENES[] = {"GameLogoLayer", "GameMenu"};
// The longest the frames wait for a copy of the save to IndexedDB (a slow or stuck database).
constexpr double MAX_COPY_WAIT_MS = 100;

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebHost*>(self)->setHidden(e->hidden);
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebHost*>(self)->fitToPage();
    return EM_FALSE;
}

const char* onUnload(int, const void*, void* self) {
    static_cast<WebHost*>(self)->saveNow();
    static_cast<WebHost*>(self)->printStats();
    return nullptr;   // no "leave the page?" question
}

}   // namespace

WebHost::WebHost(const HostOptions& options) : session_(options) {}

WebHost::~WebHost() {
    eng::Director::getInstance()->setRenderer(nullptr);
}

bool WebHost::start() {
    view_ = eng::WebGLView::create("My Game", 960, 540);
    if (!view_) {
        std::fprintf(stderr, "brisklander: this browser gives no WebGL context\n");
        EM_ASM(Module.pageProblem("This browser cannot draw the game: WebGL is turned off or not available here. " +
                                  "Turn on hardware acceleration in the browser's settings, or try another browser."););
        return false;
    }
    renderer_ = std::make_unique<eng::GLRenderer>(true);
    renderer_->setViewport(960, 540, eng::Size(960, 540));
    eng::Director::getInstance()->setRenderer(renderer_.get());
    eng::TextRasterizer::setInstance(std::make_unique<eng::StbTextRasterizer>());
    auto audio = std::make_unique<eng::WebAudioEngine>();
    audio_ = audio.get();
    eng::AudioEngine::setInstance(std::move(audio));
    session_.setGraphicsRebuild([this] { renderer_->rebuildPrograms(); });
    attachAutoplay(session_);
    if (session_.start(view_) != 0) {
        EM_ASM(Module.pageStopped('it could not start'););
        return false;
    }
    renderScale_.emplace(session_.options().renderScale);
    renderer_->setRenderScale(renderScale_->scale());
    syncedCommits_ = eng::SettingsStore::getInstance()->getCommitCount();
    input_ = std::make_unique<eng::WebInput>(*view_);
    input_->listen();
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_beforeunload_callback(this, onUnload);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    fitToPage();   // for the design size the game set
    epoch_ = emscripten_get_now();
    hidden_ = EM_ASM_INT(return document.hidden ? 1 : 0;) != 0;
    upright_ = EM_ASM_INT(return Module.pageUpright ? 1 : 0;) != 0;
    restPending_ = EM_ASM_INT(return Module.restPending ? 1 : 0;) != 0;
    EM_ASM(Module.gameRunning = true;);
    followPageState();
    return true;
}

void WebHost::tick() {
    if (stopped_ || inBackground_ || held_ || waitingForRest_) return;
    const double now = emscripten_get_now();
    // The copy to IndexedDB runs on this thread between the loop's turns, in several
    // steps; frames drawn meanwhile would stretch it from milliseconds to several frames.
    // So frames wait for it (a bounded time) and then catch up.
    if (eng::IdbfsSaveFolder::copying() && now - copyStarted_ < MAX_COPY_WAIT_MS) return;
    uint64_t due = uint64_t(std::floor((now - epoch_) / FRAME_MS));
    if (due > frame_ + MAX_CATCH_UP) {
        epoch_ = now - FRAME_MS * double(frame_ + 1);
        due = frame_ + 1;
    }
    while (frame_ < due && !stopped_) {
        if (needsRest()) {
            waitingForRest_ = true;
            EM_ASM(Module.waitingForRest(););
            return;
        }
        step();
        // A frame that committed is copied to IndexedDB at once; the frames still due wait for it.
        const long commits = eng::SettingsStore::getInstance()->getCommitCount();
        if (commits != syncedCommits_) {
            syncedCommits_ = commits;
            copyStarted_ = now;
            eng::IdbfsSaveFolder::sync();
            break;
        }
    }
}

void WebHost::step() {
    const uint64_t next = frame_ + 1;
    if (session_.shouldStop(next) || !session_.applyScript(next)) {
        stopped_ = true;
        session_.finish();
        saveNow();
        printStats();
        emscripten_cancel_main_loop();
        if (!session_.stopError().empty()) {
            std::fprintf(stderr, "brisklander: %s\n", session_.stopError().c_str());
            EM_ASM({ Module.pageStopped(UTF8ToString($0)); }, session_.stopError().c_str());
        }
        return;
    }
    frame_ = next;
    const auto start = std::chrono::steady_clock::now();
    eng::Director::getInstance()->mainLoop();
    const auto took = std::chrono::steady_clock::now() - start;
    if (session_.options().stats) {
        stats_.addFrame(renderer_->getDrawCallCount(), renderer_->getFillLayers(), took, renderer_->getRenderScale());
    }
    renderer_->setRenderScale(renderScale_->afterFrame(took, renderer_->getLowestRenderScale()));
    if (frame_ == 1) EM_ASM(Module.firstFrameShown(););
}

bool WebHost::needsRest() const {
    if (!restPending_) return false;
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    return std::none_of(std::begin(FIRST_PART_SCENES), std::end(FIRST_PART_SCENES),
                        [scene](const char* name) { return scene->getName() == name; });
}

void WebHost::restArrived() {
    restPending_ = false;
    if (!waitingForRest_) return;
    waitingForRest_ = false;
    epoch_ = emscripten_get_now() - FRAME_MS * double(frame_);
}

void WebHost::printStats() const {
    if (session_.options().stats) std::printf("%s\n", stats_.line().c_str());
}

void WebHost::fitToPage() {
    view_->fitToPage();
    const eng::Size& frame = view_->getFrameSize();
    renderer_->setViewport(int(frame.width), int(frame.height), view_->getDesignResolutionSize());
}

void WebHost::setHidden(bool hidden) {
    hidden_ = hidden;
    followPageState();
}

void WebHost::setUpright(bool upright) {
    upright_ = upright;
    followPageState();
}

// As a phone's host does when the app leaves the foreground: the game is told,
// the loop stops, the sound stops, the save goes to IndexedDB.
void WebHost::followPageState() {
    const bool away = hidden_ || upright_;
    if (away == inBackground_) return;
    inBackground_ = away;
    if (away) {
        input_->cancelTouch();
        session_.enterBackground();
        audio_->suspendOutput(true);
        saveNow();
        // A page is seldom closed as a program ends; hidden, it may never come back.
        printStats();
    } else {
        audio_->suspendOutput(false);
        session_.enterForeground();
        epoch_ = emscripten_get_now() - FRAME_MS * double(frame_);
    }
}

void WebHost::hold(bool held) {
    if (held == held_) return;
    held_ = held;
    if (!held) epoch_ = emscripten_get_now() - FRAME_MS * double(frame_);
}

void WebHost::saveNow() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->commit();
    syncedCommits_ = store->getCommitCount();
    eng::IdbfsSaveFolder::sync();
}
