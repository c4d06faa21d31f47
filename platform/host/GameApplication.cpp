#include "platform/host/GameApplication.h"

#include "app/AppDelegate.h"

std::unique_ptr<eng::Application> createGameApplication() {
    return std::make_unique<AppDelegate>();
}
