#include "platform/desktop/HeadlessHost.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/UserDefault.h"
#include "platform/desktop/GameApplication.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

bool visibleUpTheTree(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

eng::Node* HeadlessHost::findVisibleNode(const std::string& name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    eng::Node* found = nullptr;
    scene->enumerateChildren([&](eng::Node* n) {
        if (n->getName() == name && visibleUpTheTree(n)) found = n;
        return found != nullptr;
    });
    return found;
}

bool HeadlessHost::apply(const ScriptEvent& e, eng::Application& app) {
    eng::Director* director = eng::Director::getInstance();
    eng::EventDispatcher* dispatcher = director->getEventDispatcher();
    const eng::Vec2 p(e.x, e.y);
    switch (e.kind) {
        case ScriptEvent::Kind::DOWN:
            director->queueInput([dispatcher, p] { dispatcher->touchBegan(0, p); });
            break;
        case ScriptEvent::Kind::MOVE:
            director->queueInput([dispatcher, p] { dispatcher->touchMoved(0, p); });
            break;
        case ScriptEvent::Kind::UP:
            director->queueInput([dispatcher, p] { dispatcher->touchEnded(0, p); });
            break;
        case ScriptEvent::Kind::TAP_WIDGET: {
            eng::Node* node = findVisibleNode(e.widget);
            if (!node) {
                std::fprintf(stderr, "brisklander: script line %d (frame %llu): no visible node named '%s' in the running scene\n",
                             e.line, static_cast<unsigned long long>(e.frame), e.widget.c_str());
                return false;
            }
            const eng::Size size = node->getContentSize();
            const eng::Vec2 centre = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
            director->queueInput([dispatcher, centre] {
                dispatcher->touchBegan(0, centre);
                dispatcher->touchEnded(0, centre);
            });
            break;
        }
        case ScriptEvent::Kind::BACKGROUND:
            app.applicationDidEnterBackground();
            break;
        case ScriptEvent::Kind::FOREGROUND:
            app.applicationWillEnterForeground();
            dispatcher->dispatchCustomEvent(eng::EVENT_COME_TO_FOREGROUND);
            break;
    }
    return true;
}

void HeadlessHost::finish() {
    eng::Director::getInstance()->end();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->flush();
    if (options_.dumpStore) {
        for (const auto& [key, value] : store->entries()) std::printf("%s=%s\n", key.c_str(), value.c_str());
    }
    std::fflush(stdout);
}

int HeadlessHost::run() {
    if (!options_.unknown.empty()) {
        std::fprintf(stderr, "brisklander: unknown option %s\n%s", options_.unknown.front().c_str(), hostUsage());
        return EXIT_USAGE;
    }
    std::string error;
    if (!options_.scriptFile.empty() && !script_.load(options_.scriptFile, error)) {
        std::fprintf(stderr, "brisklander: %s\n", error.c_str());
        return EXIT_USAGE;
    }

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    if (options_.seed) srand48(*options_.seed);
    eng::trace::setEnabled(options_.trace);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths({options_.assetsDir});
    if (!options_.dataDir.empty()) files.setWritablePath(options_.dataDir);

    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create("brisklander"));
    std::unique_ptr<eng::Application> app = createGameApplication();
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "brisklander: the game did not start\n");
        finish();
        return 1;
    }

    int exitCode = 0;
    for (uint64_t frame = 1; options_.frames < 0 || frame <= uint64_t(options_.frames); ++frame) {
        if (g_stop || director->hasEnded()) break;
        for (const ScriptEvent* e : script_.eventsAt(frame)) {
            if (!apply(*e, *app)) {
                exitCode = EXIT_SCRIPT_FAILED;
                break;
            }
        }
        if (exitCode != 0) break;
        director->mainLoop();
    }
    finish();
    return exitCode;
}
