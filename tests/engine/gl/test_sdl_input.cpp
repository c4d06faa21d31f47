// Mouse and keyboard from SDL as the game sees them: one touch in design
// points (window pixels stretched by the exact fit, y flipped), the key codes
// of the game's shortcuts, all delivered in the next frame's input step.
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlInput.h"

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is shared by the whole process, so it is reset before and after each test
        // to keep scenes and listeners from leaking between them.
        director->resetForTesting();
        // A window twice the design size: every window pixel is half a point.
        view = eng::GLView::create("input");
        view->setFrameSize(1920, 1080);
        view->setDesignSize(960, 540, eng::ScreenFit::EXACT_FIT);
        director->setGLView(view);
        director->runWithScene(eng::Scene::create());
        auto* touches = eng::TouchListener::create();
        // The comma expression logs the touch first and then yields true as the listener's answer.
        touches->onTouchBegan = [this](eng::Touch* t) { return record("began", t), true; };
        touches->onTouchMoved = [this](eng::Touch* t) { record("moved", t); };
        touches->onTouchEnded = [this](eng::Touch* t) { record("ended", t); };
        touches->onTouchCancelled = [this](eng::Touch* t) { record("cancelled", t); };
        director->getEventDispatcher()->addFixedListener(touches, -1);
        auto* keys = eng::KeyListener::create();
        keys->onKeyPressed = [this](eng::KeyCode k) { seen.push_back("down " + std::to_string(int(k))); };
        keys->onKeyReleased = [this](eng::KeyCode k) { seen.push_back("up " + std::to_string(int(k))); };
        director->getEventDispatcher()->addFixedListener(keys, -1);
    }
    void TearDown() override { director->resetForTesting(); }

    // Coordinates are cut to whole points, which loses nothing for the even pixel values used
    // here; an odd pixel such as 1001 would be 500.5 points and be logged as 500.
    void record(const char* phase, eng::Touch* t) {
        seen.push_back(std::string(phase) + " " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
    }
    // SDL_Event is a union, so the position must go into the member that matches the type. For
    // motion events the button argument is ignored.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = nullptr;
    eng::SdlInput input;
    std::vector<std::string> seen;
};

TEST_F(SdlInputTest, LeftButtonIsOneTouchInDesignPointsDeliveredNextFrame) {
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEMOTION, 10, 10), *view)) << "moving without a press is no touch";
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 960, 270), *view));
    // The right button must be refused without disturbing the touch the left button has already
    // started.
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT), *view));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEMOTION, 1000, 1080), *view));
    EXPECT_TRUE(seen.empty()) << "queued for the next frame";
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONUP, 1920, 0), *view));
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEBUTTONUP, 1920, 0), *view)) << "no second end";
    director->mainLoop();
    // Each pixel is halved and y is measured from the bottom: (960, 270) becomes (480, 540 - 135 =
    // 405), (1000, 1080) becomes (500, 0) and (1920, 0) becomes (960, 540). Exactly three entries
    // also prove that the right press and the second release queued nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 480,405", "moved 500,0", "ended 960,540"}));
}

TEST_F(SdlInputTest, TouchInProgressIsCancelledWhereItLastWas) {
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 200), *view);
    input.handle(mouse(SDL_MOUSEMOTION, 400, 540), *view);
    input.cancelTouch();
    // The second cancel finds no touch in progress and must add no second "cancelled" entry.
    input.cancelTouch();
    EXPECT_FALSE(input.isTouching());
    director->mainLoop();
    // cancelTouch takes no position, so the cancel has to reuse that of the last motion: (400,
    // 540) in pixels, (200, 270) in points.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,440", "moved 200,270", "cancelled 200,270"}));
}

TEST_F(SdlInputTest, ShortcutKeysMapAndHeldKeysPressOnce) {
    const std::pair<SDL_Keycode, eng::KeyCode> keys[] = {
        {SDLK_LEFT, eng::KeyCode::LEFT}, {SDLK_RIGHT, eng::KeyCode::RIGHT},   {SDLK_UP, eng::KeyCode::UP},
        {SDLK_DOWN, eng::KeyCode::DOWN}, {SDLK_SPACE, eng::KeyCode::SPACE},   {SDLK_s, eng::KeyCode::S},
        {SDLK_e, eng::KeyCode::E},       {SDLK_ESCAPE, eng::KeyCode::ESCAPE}, {SDLK_q, eng::KeyCode::OTHER},
    };
    // Q stands for the keys without a shortcut, which map to OTHER.
    for (const auto& [sdl, code] : keys) EXPECT_EQ(eng::SdlInput::keyCodeOf(sdl), code) << sdl;

    input.handle(key(SDL_KEYDOWN, SDLK_SPACE), *view);
    // SDL marks the events of a held key as repeats. This one must be dropped, or the list below
    // would hold two "down" entries.
    input.handle(key(SDL_KEYDOWN, SDLK_SPACE, true), *view);
    input.handle(key(SDL_KEYUP, SDLK_SPACE), *view);
    director->mainLoop();
    const std::string space = std::to_string(int(eng::KeyCode::SPACE));
    EXPECT_EQ(seen, (std::vector<std::string>{"down " + space, "up " + space}));
}

}   // namespace
