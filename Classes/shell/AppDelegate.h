#pragma once

#include "engine/Application.h"

// The game's side of the process lifecycle: launch, background, foreground.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // Fits the 800 x 480 design space to the frame, records the screen metrics and runs the
    // bootstrap scene.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    // Sound effects paused on the way out stay paused.
    void applicationWillEnterForeground() override;
};
