#pragma once
// The game's application delegate derives from this; the host calls the three
// life-cycle hooks. Exactly one exists per process.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}   // namespace eng
