#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/core/Director.h"

namespace eng {

KeyCode SdlInput::keyCodeOf(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_LEFT: return KeyCode::LEFT;
        case SDLK_RIGHT: return KeyCode::RIGHT;
        case SDLK_UP: return KeyCode::UP;
        case SDLK_DOWN: return KeyCode::DOWN;
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_ESCAPE: return KeyCode::ESCAPE;
        case SDLK_RETURN: return KeyCode::ENTER;
        case SDLK_AC_BACK: return KeyCode::BACK;
        case SDLK_s: return KeyCode::S;
        case SDLK_e: return KeyCode::E;
        case SDLK_F11: return KeyCode::F11;
        default: return KeyCode::OTHER;
    }
}

bool SdlInput::handle(const SDL_Event& event, const GLView& view) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || touching_) return false;
            touching_ = true;
            queueTouch(Phase::BEGAN, view.frameToDesign(Vec2(float(event.button.x), float(event.button.y))));
            return true;
        case SDL_MOUSEMOTION:
            if (!touching_) return false;
            queueTouch(Phase::MOVED, view.frameToDesign(Vec2(float(event.motion.x), float(event.motion.y))));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) return false;
            touching_ = false;
            queueTouch(Phase::ENDED, view.frameToDesign(Vec2(float(event.button.x), float(event.button.y))));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;   // held keys press once
            const KeyCode key = keyCodeOf(event.key.keysym.sym);
            const bool pressed = event.type == SDL_KEYDOWN;
            Director::getInstance()->queueInput([key, pressed] {
                EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
                if (pressed) dispatcher->keyPressed(key);
                else dispatcher->keyReleased(key);
            });
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    queueTouch(Phase::CANCELLED, last_);
}

void SdlInput::queueTouch(Phase phase, const Vec2& p) {
    last_ = p;
    Director::getInstance()->queueInput([phase, p] {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        switch (phase) {
            case Phase::BEGAN: dispatcher->touchBegan(0, p); break;
            case Phase::MOVED: dispatcher->touchMoved(0, p); break;
            case Phase::ENDED: dispatcher->touchEnded(0, p); break;
            case Phase::CANCELLED: dispatcher->touchCancelled(0, p); break;
        }
    });
}

}  // namespace eng
