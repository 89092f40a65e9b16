#pragma once

namespace engine {

// The game's delegate for the process lifecycle. One exists per process; hosts create it and
// call run(), which calls the launch handler.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    bool run() { return applicationDidFinishLaunching(); }
};

}  // namespace engine
