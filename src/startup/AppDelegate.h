#pragma once
#include "engine/core/Application.h"

// The game's application: configures the display and runs the logo first.
class AppDelegate : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
