// A game controller as the game sees it: SDL's virtual pad plugged in after
// the input was opened, its d-pad and face buttons arriving as the same key
// codes as the keyboard's shortcuts, buttons the game does not use ignored.
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlInput.h"

namespace {

class SdlControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->resetForTesting();
        view = eng::GLView::create("controller");
        view->setFrameSize(960, 540);
        view->setDesignSize(960, 540, eng::ScreenFit::EXACT_FIT);
        director->setGLView(view);
        director->runWithScene(eng::Scene::create());
        auto* keys = eng::KeyListener::create();
        keys->onKeyPressed = [this](eng::KeyCode k) { seen.push_back("down " + std::to_string(int(k))); };
        keys->onKeyReleased = [this](eng::KeyCode k) { seen.push_back("up " + std::to_string(int(k))); };
        director->getEventDispatcher()->addFixedListener(keys, -1);
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        director->resetForTesting();
    }

    // Hands every pending SDL event to the input, as the window host does.
    void pump() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.handle(event, *view);
    }
    void press(SDL_GameControllerButton button, bool down) {
        // Setting a virtual button only stores its state; SDL_JoystickUpdate turns the change into
        // events, which pump() then collects. The controller button doubles as the joystick button
        // index, which is why the pad is attached with SDL_CONTROLLER_BUTTON_MAX buttons.
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickUpdate();
        pump();
    }

    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = nullptr;
    eng::SdlInput input;
    int device = -1;
    // Borrowed from SDL: the lookup by instance id adds no reference, so the fixture must not
    // close it.
    SDL_Joystick* joystick = nullptr;
    std::vector<std::string> seen;
};

TEST_F(SdlControllerTest, PadButtonsArriveAsTheShortcutKeys) {
    // The controllers are opened before the pad exists, so the pad can only be found through its
    // arrival event.
    ASSERT_TRUE(input.openControllers());
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();   // the pad arrives and the input opens it
    // SDL returns a joystick for an instance id only if it is already open, so a non-null result
    // proves that the input handled the arrival.
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr) << "the plugged-in pad was opened";

    const std::pair<SDL_GameControllerButton, eng::KeyCode> buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, eng::KeyCode::UP}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, eng::KeyCode::DOWN},
        {SDL_CONTROLLER_BUTTON_A, eng::KeyCode::SPACE},    {SDL_CONTROLLER_BUTTON_X, eng::KeyCode::S},
        {SDL_CONTROLLER_BUTTON_Y, eng::KeyCode::E},        {SDL_CONTROLLER_BUTTON_START, eng::KeyCode::ESCAPE},
    };
    for (const auto& [button, key] : buttons) {
        // Clearing per button keeps each comparison to exactly one press and one release.
        seen.clear();
        press(button, true);
        press(button, false);
        EXPECT_TRUE(seen.empty()) << "queued for the next frame";
        director->mainLoop();
        const std::string code = std::to_string(int(key));
        // Both events fall into the same frame, so this also checks that a quick tap is not merged
        // and keeps its order.
        EXPECT_EQ(seen, (std::vector<std::string>{"down " + code, "up " + code})) << button;
    }

    seen.clear();
    press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    director->mainLoop();
    EXPECT_TRUE(seen.empty()) << "a button the game does not use";
}

}   // namespace
