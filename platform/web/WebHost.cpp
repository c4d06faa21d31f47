#include "platform/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/render/TextRasterizer.h"
#include "engine/gl/GLRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/web/IdbfsSaveFolder.h"
#include "engine/web/StbTextRasterizer.h"
#include "engine/web/WebAudioEngine.h"
#include "engine/web/WebGLView.h"
#include "engine/web/WebInput.h"

namespace {

constexpr double FRAME_MS = 1000.0 * eng::Director::FRAME_TIME;
// Behind by more than this (a hidden tab, a slow load), the loop starts afresh instead of catching up.
constexpr uint64_t MAX_CATCH_UP = 12;

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (e->hidden) {
        host->goToBackground();
    } else {
        host->comeToForeground();
    }
    return EM_TRUE;
}

const char* onUnload(int, const void*, void* self) {
    static_cast<WebHost*>(self)->saveNow();
    return nullptr;   // no "leave the page?" question
}

}  // namespace

WebHost::WebHost(const HostOptions& options) : session_(options) {}

WebHost::~WebHost() { eng::Director::getInstance()->setRenderer(nullptr); }

bool WebHost::start() {
    view_ = eng::WebGLView::create("My Game", 960, 540);
    if (!view_) {
        std::fprintf(stderr, "brisklander: this browser gives no WebGL 2 context\n");
        return false;
    }
    renderer_ = std::make_unique<eng::GLRenderer>(true);
    renderer_->setViewport(960, 540, eng::Size(960, 540));
    eng::Director::getInstance()->setRenderer(renderer_.get());
    eng::TextRasterizer::setInstance(std::make_unique<eng::StbTextRasterizer>());
    eng::AudioEngine::setInstance(std::make_unique<eng::WebAudioEngine>());
    session_.setGraphicsRebuild([this] { renderer_->rebuildPrograms(); });
    if (session_.start(view_) != 0) return false;
    syncedCommits_ = eng::SettingsStore::getInstance()->getCommitCount();
    input_ = std::make_unique<eng::WebInput>(*view_);
    input_->listen();
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_beforeunload_callback(this, onUnload);
    epoch_ = emscripten_get_now();
    return true;
}

void WebHost::tick() {
    if (stopped_ || inBackground_ || held_) return;
    const double now = emscripten_get_now();
    uint64_t due = uint64_t(std::floor((now - epoch_) / FRAME_MS));
    if (due > frame_ + MAX_CATCH_UP) {
        epoch_ = now - FRAME_MS * double(frame_ + 1);
        due = frame_ + 1;
    }
    while (frame_ < due && !stopped_) step();
    // Commits of this turn go to IndexedDB together.
    const long commits = eng::SettingsStore::getInstance()->getCommitCount();
    if (commits != syncedCommits_) {
        syncedCommits_ = commits;
        eng::IdbfsSaveFolder::sync();
    }
}

void WebHost::step() {
    const uint64_t next = frame_ + 1;
    if (session_.shouldStop(next) || !session_.applyScript(next)) {
        stopped_ = true;
        session_.finish();
        saveNow();
        emscripten_cancel_main_loop();
        return;
    }
    frame_ = next;
    eng::Director::getInstance()->mainLoop();
}

void WebHost::goToBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (input_) input_->cancelTouch();
    session_.enterBackground();
    saveNow();
}

void WebHost::comeToForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    session_.enterForeground();
    epoch_ = emscripten_get_now() - FRAME_MS * double(frame_);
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
