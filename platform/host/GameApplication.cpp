/*
 * Makes the game's AppDelegate and passes its ownership to the caller as a plain eng::Application.
 */
#include "platform/host/GameApplication.h"

#include "src/startup/AppDelegate.h"

std::unique_ptr<eng::Application> createGameApplication() {
    return std::make_unique<AppDelegate>();
}
