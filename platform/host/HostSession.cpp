/*
 * Carries one run of the game from its options to its exit. A host calls start once, then
 * applyScript ahead of each frame until shouldStop is true, and finish at the end. Events from the
 * script and from the input source both go through apply, which passes them to the engine or the
 * game and has them recorded under the current frame number. Faults that stop the game are held by
 * the Director, where shouldStop and stopError read them.
 */
#include "platform/host/HostSession.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/InputQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveFolderLock.h"
#include "engine/store/SettingsStore.h"
#include "platform/host/GameApplication.h"
#include "src/app/GameClock.h"
#include "src/data/CMusicInfo.h"
#include "src/startup/CLoadingScene.h"

namespace {

// Written by the signal handler and polled by shouldStop, so a signal ends the run between frames,
// through the host's normal exit path. volatile sig_atomic_t is a type that a handler may write.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

// A node's own flag is not enough: a visible child of a hidden parent does not show, so each
// ancestor is checked up to the root.
bool visibleUpTheTree(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}   // namespace

HostSession::HostSession(const HostOptions& options) : options_(options) {}

HostSession::~HostSession() {
    if (recording_) std::fclose(recording_);
}

eng::Node* HostSession::findVisibleNode(const std::string& name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    eng::Node* found = nullptr;
    scene->enumerateChildren([&](eng::Node* n) {
        // The callback answers true from the first match on; if the walk went further, a later
        // match would replace the node found.
        if (n->getName() == name && visibleUpTheTree(n)) found = n;
        return found != nullptr;
    });
    return found;
}

int HostSession::start(eng::GLView* view) {
    std::string error;
    // The script and the recording are opened before the Director is touched, so a bad path gives
    // the usage exit code with nothing launched.
    if (!options_.scriptFile.empty() && !script_.load(options_.scriptFile, error)) {
        std::fprintf(stderr, "brisklander: %s\n", error.c_str());
        return EXIT_USAGE;
    }
    if (!options_.recordFile.empty()) {
        recording_ = std::fopen(options_.recordFile.c_str(), "w");
        if (!recording_) {
            std::fprintf(stderr, "brisklander: %s: cannot write the recording\n", options_.recordFile.c_str());
            return EXIT_USAGE;
        }
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // Seeds the drand48 family before the game is created, so that its launch already draws from
    // the chosen sequence.
    if (options_.seed) srand48(*options_.seed);
    eng::trace::setEnabled(options_.trace);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths({options_.assetsDir});
    // Must come before the lock below, which is taken on the writable path.
    if (!options_.dataDir.empty()) files.setWritablePath(options_.dataDir);

    eng::Director::getInstance()->setGLView(view);
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined gives false instead of
    // throwing.
    if (!std::filesystem::is_directory(options_.assetsDir, ec)) {
        // Nothing could ever be shown: the game stops before it starts.
        eng::Director::getInstance()->stopWithError(options_.assetsDir + ": no asset tree there (--assets DIR)");
        // Returns 0 with app_ still null: the stop error makes shouldStop true before the first
        // frame, and finish then skips the store.
        return 0;
    }
    std::string problem;
    // The lock is taken before the game is created, so a second game on the same folder stops
    // without reaching the save.
    switch (eng::SaveFolderLock::acquire(files.getWritablePath(), problem)) {
        case eng::SaveFolderLock::Result::HELD:
            break;
        case eng::SaveFolderLock::Result::TAKEN:
            eng::Director::getInstance()->stopWithError("the game is already running on the save in " +
                                                        files.getWritablePath() + "; close it first");
            return 0;
        case eng::SaveFolderLock::Result::UNLOCKABLE:
            eng::log("store", "%s; playing without the lock that keeps a second game off this save", problem.c_str());
            break;
    }
    if (options_.clock) GameClock::startAt(*options_.clock);
    // --endless wins when --start-stage is given too. The choice is left with the loading scene
    // before the launch.
    if (options_.endless) {
        CLoadingScene::setStartRun(0, true);
    } else if (options_.startStage) {
        CLoadingScene::setStartRun(*options_.startStage, false);
    }
    app_ = createGameApplication();
    if (!app_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "brisklander: the game did not start\n");
        // app_ is set by now, so finish still commits the store after a failed launch.
        finish();
        return 1;
    }
    return 0;
}

bool HostSession::applyScript(uint64_t frame) {
    // Set before any event is applied, because record stamps this number on what it writes.
    frame_ = frame;
    for (const ScriptEvent* e : script_.eventsAt(frame)) {
        // The first script event that fails ends the frame's input: later events and the input
        // source are skipped.
        if (!apply(*e)) return false;
    }
    if (inputSource_) {
        for (const ScriptEvent& e : inputSource_(frame)) apply(e);
    }
    return true;
}

void HostSession::recordInput(ScriptEvent e) {
    record(std::move(e));
}

// Takes its own copy, so that the frame stamp does not alter the caller's event. The stamp
// replaces any frame number the event came with, and without --record the call does nothing.
void HostSession::record(ScriptEvent e) {
    if (!recording_) return;
    e.frame = frame_;
    std::fprintf(recording_, "%s\n", Script::lineOf(e).c_str());
    // Flushed line by line: a run that crashes or is killed keeps the input that led there.
    std::fflush(recording_);
}

bool HostSession::shouldStop(uint64_t nextFrame) const {
    const eng::Director* director = eng::Director::getInstance();
    // A negative frame count means no limit and is tested before the cast to unsigned.
    return g_stop || director->hasEnded() || !director->getStopError().empty() ||
           (options_.frames >= 0 && nextFrame > uint64_t(options_.frames));
}

bool HostSession::apply(const ScriptEvent& e) {
    const eng::Vec2 p(e.x, e.y);
    // Background and foreground are written where they happen, whoever asks for them.
    if (e.kind != ScriptEvent::Kind::TAP_WIDGET && e.kind != ScriptEvent::Kind::BACKGROUND &&
        e.kind != ScriptEvent::Kind::FOREGROUND)
        record(e);
    switch (e.kind) {
        case ScriptEvent::Kind::DOWN:
            eng::queueTouch(eng::TouchPhase::BEGAN, p);
            break;
        case ScriptEvent::Kind::MOVE:
            eng::queueTouch(eng::TouchPhase::MOVED, p);
            break;
        case ScriptEvent::Kind::UP:
            eng::queueTouch(eng::TouchPhase::ENDED, p);
            break;
        case ScriptEvent::Kind::CANCEL:
            eng::queueTouch(eng::TouchPhase::CANCELLED, p);
            break;
        case ScriptEvent::Kind::KEY:
            eng::queueKey(eng::KeyCode(e.key), e.value != 0);
            break;
        case ScriptEvent::Kind::TAP_WIDGET: {
            // The name is looked up when the event is applied, so the widget has to be showing by
            // that frame; otherwise the false return ends the headless run with
            // EXIT_SCRIPT_FAILED.
            eng::Node* node = findVisibleNode(e.widget);
            if (!node) {
                std::fprintf(
                    stderr,
                    "brisklander: script line %d (frame %llu): no visible node named '%s' in the running scene\n",
                    e.line, static_cast<unsigned long long>(e.frame), e.widget.c_str());
                return false;
            }
            const eng::Size size = node->getContentSize();
            // The point is half the content size in the node's own space, so (100, 40) for a node
            // of 200 by 80, and is then converted to world coordinates.
            const eng::Vec2 centre = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
            ScriptEvent tap = e;
            tap.x = centre.x;
            tap.y = centre.y;
            tap.kind = ScriptEvent::Kind::DOWN;
            // The recording gets plain touches at the computed point, so replaying it needs no
            // lookup by name.
            record(tap);
            tap.kind = ScriptEvent::Kind::UP;
            record(tap);
            // Both touches are queued in the same frame, BEGAN first.
            eng::queueTouch(eng::TouchPhase::BEGAN, centre);
            eng::queueTouch(eng::TouchPhase::ENDED, centre);
            break;
        }
        case ScriptEvent::Kind::BACKGROUND:
            enterBackground();
            break;
        case ScriptEvent::Kind::FOREGROUND:
            enterForeground();
            break;
        case ScriptEvent::Kind::HOST_MUSIC:
            CMusicInfo::hostMusicChanged(e.value);
            break;
    }
    return true;
}

void HostSession::enterBackground() {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::BACKGROUND;
    record(e);
    // Without a game there is nobody to tell, but the event is still recorded.
    if (app_) app_->applicationDidEnterBackground();
}

void HostSession::enterForeground() {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::FOREGROUND;
    record(e);
    if (!app_) return;
    app_->applicationWillEnterForeground();
    // Empty unless a host has set a rebuild. It runs ahead of the event below, so listeners that
    // use graphics find them rebuilt.
    if (rebuildGraphics_) rebuildGraphics_();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eng::EVENT_COME_TO_FOREGROUND);
}

const std::string& HostSession::stopError() const {
    return eng::Director::getInstance()->getStopError();
}

void HostSession::finish() {
    // start calls finish itself after a failed launch; the flag keeps another call from ending the
    // Director and dumping the store again.
    if (finished_) return;
    finished_ = true;
    eng::Director::getInstance()->end();
    // A game stopped before it launched (no asset tree, its save held by
    // another game) leaves the save alone.
    if (app_) {
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        store->commit();
        if (options_.dumpStore) {
            for (const auto& [key, value] : store->entries()) std::printf("%s=%s\n", key.c_str(), value.c_str());
        }
    }
    // stdout may be buffered, so it is flushed here to put the trace and the dump ahead of the
    // messages a host prints to stderr afterwards.
    std::fflush(stdout);
}
