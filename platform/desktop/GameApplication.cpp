/*
 * Gives the host an application that launches into an empty scene and ties the Director's
 * animation to the foreground: entering the background stops it, coming back starts it again.
 */
#include "platform/desktop/GameApplication.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

// Until the game's start chain exists: one empty scene.
class EmptyApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance()->startAnimation(); }
};

}  // namespace

std::unique_ptr<eng::Application> createGameApplication() { return std::make_unique<EmptyApplication>(); }
