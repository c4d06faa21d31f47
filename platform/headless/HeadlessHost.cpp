#include "platform/headless/HeadlessHost.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "platform/host/FrameStats.h"
#include "platform/host/HostSession.h"

int HeadlessHost::run() {
    if (!options_.unknown.empty()) {
        std::fprintf(stderr, "brisklander: unknown option %s\n%s", options_.unknown.front().c_str(), hostUsage());
        return HostSession::EXIT_USAGE;
    }
    HostSession session(options_);
    if (int exitCode = session.start(eng::GLView::create("brisklander"))) return exitCode;

    // The base renderer draws nothing but batches as the window would: its draw calls are the real ones.
    eng::Renderer counting;
    eng::Director* director = eng::Director::getInstance();
    if (options_.stats) {
        const eng::Size area = director->getWinSize();
        counting.setVisibleArea(eng::Rect(0, 0, area.width, area.height));
        director->setRenderer(&counting);
    }
    FrameStats stats;
    int exitCode = 0;
    for (uint64_t frame = 1; !session.shouldStop(frame); ++frame) {
        if (!session.applyScript(frame)) {
            exitCode = HostSession::EXIT_SCRIPT_FAILED;
            break;
        }
        director->mainLoop();
        if (options_.stats) stats.addFrame(counting.getDrawCallCount());
    }
    session.finish();
    if (options_.stats) {
        director->setRenderer(nullptr);
        std::printf("%s\n", stats.line().c_str());
    }
    return exitCode;
}
