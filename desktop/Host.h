#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClearWatch.h"
#include "EventRecorder.h"
#include "Options.h"
#include "Platform.h"
#include "ScriptPlayer.h"
#include "WindowPlatform.h"
#include "shell/GameRuntime.h"

// Starts the game on a platform and runs its frames: SDL, the window or offscreen surface, then
// the game's runtime (services, renderer, first scene); then events, drawFrame, screenshots and
// swap until the game ends or the session does.
class Host : public HostEvents {
public:
    explicit Host(HostOptions options);
    ~Host() override;
    // The process exit code: 0 after a normal end; 1 when start-up fails (a window asked for
    // with --window included), the GL context cannot be restored, a screenshot or the recording
    // cannot be written or a screenshot's frame is never reached; 2 for a bad script, content
    // folder or level choice, a screenshot refused (a link in its way) or a headless run that
    // ends in a level that could not be opened; 3 when a script's target or expect is not on
    // the screen.
    int run();
    // The start-up alone, for a caller that runs the frames itself: 0 once the game runs (on
    // the level asked for, when one was), otherwise the exit code run() would give. The game stops
    // when the host is destroyed.
    int start();
    // The frames one at a time, for a host whose frames come from outside (a page's animation
    // frames): beginFrames() once after start(), then runFrame() until it returns false, then
    // endFrames() for the exit code run() would give.
    bool beginFrames();
    bool runFrame();
    int endFrames();
    // The platform start() runs on instead of the window or the headless surface: it gets the
    // content folder and returns a platform with its surface made, or null on failure.
    using PlatformMaker = std::function<std::unique_ptr<Platform>(const std::string& assets)>;
    void usePlatform(PlatformMaker maker) { platformMaker_ = std::move(maker); }

    void touchDown(int id, engine::Vec2 pixel) override;
    void touchMove(int id, engine::Vec2 pixel) override;
    void touchUp(int id, engine::Vec2 pixel) override;
    void touchCancel(int id, engine::Vec2 pixel) override;
    void back() override;
    void background() override;
    void foreground() override;
    void screenshot(const std::string& path) override;
    void contextLoss() override;
    void quit() override { quitRequested_ = true; }
    void resized(engine::Size pixels) override;

private:
    bool startPlatform(const std::string& assets);
    // The windowed size and place the window opens with: --size, else where it last was.
    engine::Size openWindowAt(WindowPlatform& window) const;
    bool restoreContext();
    void saveScreenshots();
    // A screenshot the command line asked for at a frame the run never reached fails the run.
    void checkScheduledScreenshots();
    // The headless demo's summary: where the session ended and where its pictures are, or why
    // the level it ended in could not be opened (exit code 2).
    void reportHeadlessRun();
    void loop();
    bool openLevelAsked();
    void shutDown();

    HostOptions options_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<ScriptPlayer> script_;
    PlatformMaker platformMaker_;
    std::unique_ptr<EventRecorder> recorder_;
    HostEvents* events_ = nullptr;
    bool scripted_ = false;
    uint64_t lastShotFrame_ = 0;
    uint64_t frame_ = 0;
    std::vector<std::string> pendingShots_;
    ClearWatch clearWatch_;
    std::string dataDir_;
    bool headless_ = false;
    bool quitRequested_ = false;
    bool contextLossPending_ = false;
    int exitCode_ = 0;
    uint64_t framesRun_ = 0;
    int screenshotsSaved_ = 0;
    bool inBackground_ = false;
    bool sdlStarted_ = false;
};
