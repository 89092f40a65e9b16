#pragma once

#include <memory>
#include <optional>

#include "engine/Runtime.h"
#include "shell/ScreenMetrics.h"

class AppDelegate;

struct GameRuntimeOptions {
    engine::RuntimeOptions engine;
    // Draws every obstacle's, the lot's and the car's crash outline over the level.
    bool collisionOutlines = false;
    ImageScale imageScale = ImageScale::FollowFrame;
    // Runs the first scene; off for tests that build their own screens.
    bool launch = true;
    // Launches even when the renderer cannot start (the game then runs without drawing).
    bool launchWithoutRenderer = false;
};

// The whole game in this process: the engine's runtime, the game's shared state back at its
// start values, the screen fitted to the frame, the application delegate and its first scene,
// in that order; destroyed in the reverse order. Hosts make one at start-up; tests make a fresh
// one for a fresh process.
class GameRuntime {
public:
    explicit GameRuntime(GameRuntimeOptions options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // True once the first scene runs.
    bool launched() const { return launched_; }
    engine::Runtime& engine() { return engine_; }
    const engine::Runtime& engine() const { return engine_; }

    // The process went to the background or came back; ignored before launch.
    void enterBackground();
    void enterForeground();

    // The surface now has `pixels`. applyPendingResize(), which the host calls before each
    // frame, then fits the screen to it exactly as a start at that size fits it and builds the
    // running screen again at the new shape (a running level keeps its drive); several resizes
    // between two frames make one refit. While a screen change is on its way the refit waits
    // for it, so that the screen it brings is the one built anew.
    void resizeFrame(engine::Size pixels);
    void applyPendingResize();
    bool resizePending() const { return pendingFrame_.has_value(); }

private:
    engine::Runtime engine_;
    std::unique_ptr<AppDelegate> app_;
    ImageScale imageScale_;
    std::optional<engine::Size> pendingFrame_;
    bool launched_ = false;
};
