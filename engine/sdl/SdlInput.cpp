/*
 * Translates SDL events into queued touches and keys, and keeps track of the open game
 * controllers. One flag follows the left button from press to release, so a move or release counts
 * only after a press, and the last queued point is kept for a cancel that comes without a
 * position. Controller events are of use only after controller support has been started, which
 * also opens the devices already present. The return value tells the host whether the event was
 * taken.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/core/GLView.h"
#include "engine/core/Log.h"

namespace eng {

KeyCode SdlInput::keyCodeOf(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_LEFT:
            return KeyCode::LEFT;
        case SDLK_RIGHT:
            return KeyCode::RIGHT;
        case SDLK_UP:
            return KeyCode::UP;
        case SDLK_DOWN:
            return KeyCode::DOWN;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_ESCAPE:
            return KeyCode::ESCAPE;
        case SDLK_RETURN:
            return KeyCode::ENTER;
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_e:
            return KeyCode::E;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::OTHER;
    }
}

bool SdlInput::handle(const SDL_Event& event, const GLView& view) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A press during a touch is refused, so each BEGAN is followed by one ENDED or
            // CANCELLED before the next.
            if (event.button.button != SDL_BUTTON_LEFT || touching_) return false;
            touching_ = true;
            queueTouch(TouchPhase::BEGAN, view.frameToDesign(Vec2(float(event.button.x), float(event.button.y))));
            return true;
        case SDL_MOUSEMOTION:
            if (!touching_) return false;
            queueTouch(TouchPhase::MOVED, view.frameToDesign(Vec2(float(event.motion.x), float(event.motion.y))));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) return false;
            touching_ = false;
            queueTouch(TouchPhase::ENDED, view.frameToDesign(Vec2(float(event.button.x), float(event.button.y))));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are taken but not queued, so the host does not see them as unhandled.
            if (event.key.repeat) return true;   // held keys press once
            // Keys without a mapping are queued as OTHER and still count as taken, unlike unmapped
            // controller buttons, which are handed back.
            queueKey(keyCodeOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyCode key = keyCodeOfButton(event.cbutton.button);
            if (key == KeyCode::OTHER) return false;
            queueKey(key, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!controllers_) return false;
            // For an added device, which is a device index; for a removed one it is an instance
            // id, hence the different handling below.
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = opened_.begin(); it != opened_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    opened_.erase(it);
                    // erase has invalidated the iterator, so the loop must not go on.
                    break;
                }
            }
            return controllers_;
        default:
            return false;
    }
}

KeyCode SdlInput::keyCodeOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DOWN;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::SPACE;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::S;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::E;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::ESCAPE;
        default:
            return KeyCode::OTHER;
    }
}

bool SdlInput::openControllers() {
    // Starting twice would add a second reference to SDL's subsystem, while the destructor gives
    // back only one.
    if (controllers_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log("input", "no game controllers: %s", SDL_GetError());
        return false;
    }
    controllers_ = true;
    // SDL also announces devices present at the start as added, so openController may see the same
    // one twice.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    return true;
}

void SdlInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Device indexes shift as controllers come and go, while the instance id stays with a device
    // as long as it is connected, so duplicates are found by id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : opened_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;   // already open
    }
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        opened_.push_back(controller);
    } else {
        log("input", "controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
    }
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem is still running.
    for (SDL_GameController* c : opened_) SDL_GameControllerClose(c);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::cancelTouch() {
    if (!touching_) return;
    // With the flag down, the button's later release is ignored and no ENDED follows the
    // CANCELLED.
    touching_ = false;
    queueTouch(TouchPhase::CANCELLED, last_);
}

void SdlInput::queueTouch(TouchPhase phase, const Vec2& p) {
    last_ = p;
    // The qualifier picks the free function; without it this method would call itself.
    eng::queueTouch(phase, p);
}

}   // namespace eng
