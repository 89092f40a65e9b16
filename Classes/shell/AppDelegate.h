#pragma once

#include "engine/Application.h"

// The game's side of the process lifecycle: launch, background, foreground.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // Runs the bootstrap scene at 60 frames a second on the runtime's fitted screen, with the
    // images for the 480-line design.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    // Sound effects paused on the way out stay paused.
    void applicationWillEnterForeground() override;
};
