#include "NativeApp.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include "OffscreenContext.h"
#include "SystemLog.h"
#include "engine/ContextRestore.h"
#include "engine/Director.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "shell/GameRuntime.h"
#include "shell/StartupNotice.h"

namespace NativeApp {

namespace {

// Where the Java side said the content and the app's files folder are; empty until it says.
std::string assetRoot;
std::string dataDirectory;
// Looked for relative to the working directory when no content folder was named.
constexpr const char* kFallbackAssets = "assets";

// The game from the first surface to Destroy(), and the GL context of the library's own, made
// only when the Java side has none current (it goes after the runtime whose textures live in it).
struct Session {
    std::unique_ptr<OffscreenContext> ownContext;
    std::unique_ptr<GameRuntime> runtime;
    // A process that ends without Destroy() leaves both to the system: static destructors run
    // after the engine's own process-wide objects are gone.
    ~Session() {
        static_cast<void>(runtime.release());
        static_cast<void>(ownContext.release());
    }
};
Session session;
std::unique_ptr<OffscreenContext>& ownContext = session.ownContext;
std::unique_ptr<GameRuntime>& runtime = session.runtime;
// Held while the game starts or stops, so that input from another thread never reaches a
// runtime half made or half gone.
std::mutex lifeLock;
int launches = 0;
int restores = 0;
// The display calls for frames at its own rate (60, 90, 120 Hz, or fewer when the phone is
// busy); the game advances by real time in fixed 1/60 s steps whatever that rate is.
engine::FrameClock frameClock;
uint64_t steps = 0;

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// False when no context is current and none can be made: the game then runs without drawing.
bool EnsureContext(int width, int height) {
    if (OffscreenContext::isAnyContextCurrent()) {
        return true;
    }
    ownContext = std::make_unique<OffscreenContext>();
    if (ownContext->open(width, height)) {
        return true;
    }
    ownContext.reset();
    engine::log(engine::LogLevel::Warning, "NATIVE",
                "no GL context: the game runs without drawing");
    return false;
}

// Says in the log, and to the player before the game starts, what the paths cost.
void ReportUnusablePaths() {
    std::error_code ignored;
    if (assetRoot.empty()) {
        engine::log(engine::LogLevel::Error, "NATIVE",
                    "no content folder was given before the first surface (nativeSetPaths): "
                    "looking in \"" +
                        std::string(kFallbackAssets) + "\"");
    } else if (!std::filesystem::is_directory(assetRoot, ignored)) {
        engine::log(engine::LogLevel::Error, "NATIVE",
                    "the content folder " + assetRoot + " does not exist");
    }
    if (runtime->engine().storeOpen()) {
        return;
    }
    engine::log(
        engine::LogLevel::Error, "NATIVE",
        dataDirectory.empty()
            ? "no files folder was given before the first surface (nativeSetPaths): "
              "progress lives in memory only"
            : "progress cannot be stored in " + dataDirectory + ": it lives in memory only");
    StartupNotice::Post("Progress cannot be saved on this device.");
}

}  // namespace

void SetPaths(std::string assets, std::string data) {
    if (!assets.empty()) {
        assetRoot = std::move(assets);
    }
    if (!data.empty()) {
        dataDirectory = std::move(data);
    }
}

void SurfaceCreated(int width, int height) {
    if (runtime != nullptr) {
        // The game keeps running; only what the lost context held is rebuilt.
        engine::Renderer* renderer = runtime->engine().renderer();
        if (renderer != nullptr && !engine::restoreGlContext(*renderer)) {
            engine::log(engine::LogLevel::Error, "NATIVE", "the GL state could not be restored");
        }
        ++restores;
        // A phone turned to its other landscape side, unfolded or put in split screen hands
        // over a surface of another size: the game refits to it before its next frame, as the
        // desktop window does.
        runtime->resizeFrame({static_cast<float>(width), static_cast<float>(height)});
        return;
    }
    const bool drawing = EnsureContext(width, height);
    GameRuntimeOptions options;
    options.engine.assetRoot = assetRoot.empty() ? kFallbackAssets : assetRoot;
    // Without a files folder the progress lives in memory; never in the working directory,
    // which on a phone is "/".
    options.engine.dataDirectory = dataDirectory;
    options.engine.audio = true;
    options.engine.renderer = drawing;
    options.engine.frameSize = {static_cast<float>(width), static_cast<float>(height)};
    options.engine.logSink = writeSystemLog;
    options.launchWithoutRenderer = true;
    {
        const std::lock_guard<std::mutex> hold(lifeLock);
        runtime = std::make_unique<GameRuntime>(std::move(options));
    }
    if (drawing && runtime->engine().renderer() == nullptr) {
        engine::log(engine::LogLevel::Warning, "NATIVE",
                    "the renderer cannot start: the game runs without drawing");
    }
    ReportUnusablePaths();
    ++launches;
    frameClock.restart();
}

void DrawFrame() {
    if (runtime == nullptr) {
        return;
    }
    engine::Director& director = engine::Director::instance();
    if (!director.isAnimating()) {
        return;
    }
    runtime->applyPendingResize();
    const int due = frameClock.stepsUntil(MonotonicSeconds());
    director.runSteps(due, static_cast<float>(frameClock.step()), true);
    steps += static_cast<uint64_t>(due);
}

void Pause() {
    if (runtime != nullptr) {
        runtime->enterBackground();
    }
    // Time in the background is not game time.
    frameClock.restart();
}

void Resume() {
    if (runtime != nullptr) {
        runtime->enterForeground();
    }
    frameClock.restart();
}

void QueueInput(const std::function<void(engine::InputDispatcher&)>& queue) {
    const std::lock_guard<std::mutex> hold(lifeLock);
    if (runtime != nullptr) {
        queue(runtime->engine().director().input());
    }
}

bool Running() {
    return runtime != nullptr;
}

bool HasEnded() {
    return runtime != nullptr && runtime->engine().director().hasEnded();
}

void Destroy() {
    {
        const std::lock_guard<std::mutex> hold(lifeLock);
        runtime.reset();
    }
    ownContext.reset();
}

int LaunchCount() {
    return launches;
}

int RestoreCount() {
    return restores;
}

uint64_t StepCount() {
    return steps;
}

double DroppedSeconds() {
    return frameClock.dropped();
}

}  // namespace NativeApp
