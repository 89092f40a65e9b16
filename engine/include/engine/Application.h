#pragma once

namespace engine {

// The game's delegate for the process lifecycle. Hosts create it and call run(), which calls
// the launch handler.
class Application {
public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    bool run() { return applicationDidFinishLaunching(); }
};

}  // namespace engine
