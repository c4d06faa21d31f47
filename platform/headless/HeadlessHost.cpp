/*
 * Launches the game through HostSession and steps the Director in a plain loop that never waits
 * between frames. Each pass applies the frame's input first and then runs one main loop, so the
 * game sees the input in the frame it was scripted for. With --stats a counting renderer is lent
 * to the Director, and its figures go to FrameStats after each frame.
 */
#include "platform/headless/HeadlessHost.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#if BL_HAVE_DESKTOP
#include "engine/sdl/CountingRenderer.h"
#endif
#include "platform/autoplay/AutoplayInput.h"
#include "platform/host/FrameStats.h"
#include "platform/host/HostSession.h"

int HeadlessHost::run() {
    // The parser collects flags it does not know instead of failing; here the first of them ends
    // the run.
    if (!options_.unknown.empty()) {
        std::fprintf(stderr, "brisklander: unknown option %s\n%s", options_.unknown.front().c_str(), hostUsage());
        return HostSession::EXIT_USAGE;
    }
    HostSession session(options_);
    attachAutoplay(session);
    // A zero does not prove that the game runs: after a missing asset tree start also returns 0,
    // the loop below then stops at once, and the stop error turns into exit code 1.
    if (int exitCode = session.start(eng::GLView::create("brisklander"))) return exitCode;

        // It draws nothing but batches as the window would: its draw calls and fill are the real ones.
#if BL_HAVE_DESKTOP
    eng::CountingRenderer counting;
#else
    eng::Renderer counting;
#endif
    eng::Director* director = eng::Director::getInstance();
    if (options_.stats) {
        const eng::Size area = director->getWinSize();
        counting.setVisibleArea(eng::Rect(0, 0, area.width, area.height));
        director->setRenderer(&counting);
    }
    FrameStats stats;
    int exitCode = 0;
    // Frames count from 1: with --frames 3 the loop runs 1, 2 and 3 and stops at 4, and with
    // --frames 0 it runs none.
    for (uint64_t frame = 1; !session.shouldStop(frame); ++frame) {
        if (!session.applyScript(frame)) {
            exitCode = HostSession::EXIT_SCRIPT_FAILED;
            break;
        }
        director->mainLoop();
        if (options_.stats) stats.addFrame(counting.getDrawCallCount(), counting.getFillLayers());
    }
    session.finish();
    // Checked after the loop, so a stop error replaces the exit code of a failed script.
    if (!session.stopError().empty()) {
        std::fprintf(stderr, "brisklander: %s\n", session.stopError().c_str());
        exitCode = 1;
    }
    if (options_.stats) {
        // The renderer is a local of this method, so the Director has to let go of it before run
        // returns.
        director->setRenderer(nullptr);
        std::printf("%s\n", stats.line().c_str());
    }
    return exitCode;
}
