#pragma once
// One real window with a GL renderer on the design screen, for the game's
// drawing tests; a process keeps one (GL contexts are costly to make).
#include <memory>

#include "engine/gl/GLRenderer.h"
#include "engine/sdl/DesktopGLView.h"

struct GameGLWindow {
    static constexpr int W = 960, H = 540;

    eng::DesktopGLView* view = nullptr;
    std::unique_ptr<eng::GLRenderer> renderer;

    explicit GameGLWindow(const char* title) {
        view = eng::DesktopGLView::create(title, W, H);
        if (!view) return;
        view->retain();
        view->setDesignSize(W, H, eng::ScreenFit::EXACT_FIT);
        int w = 0, h = 0;
        view->getDrawableSize(w, h);
        renderer = std::make_unique<eng::GLRenderer>(view->isGLES());
        renderer->setViewport(w, h, eng::Size(W, H));
    }
};
