/*
 * Steps a session through numbered frames with no pacing, applying the script before each Director
 * step; a script failure ends the loop but still reaches finish().
 */
#include "platform/desktop/HeadlessHost.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "platform/desktop/HostSession.h"

int HeadlessHost::run() {
    // This host adds no flags of its own, so one leftover option is enough to refuse the run.
    if (!options_.unknown.empty()) {
        std::fprintf(stderr, "brisklander: unknown option %s\n%s", options_.unknown.front().c_str(), hostUsage());
        return HostSession::EXIT_USAGE;
    }
    HostSession session(options_);
    if (int exitCode = session.start(eng::GLView::create("brisklander"))) return exitCode;

    int exitCode = 0;
    for (uint64_t frame = 1; !session.shouldStop(frame); ++frame) {
        if (!session.applyScript(frame)) {
            exitCode = HostSession::EXIT_SCRIPT_FAILED;
            break;
        }
        eng::Director::getInstance()->mainLoop();
    }
    session.finish();
    return exitCode;
}
