#include "NativeApp.h"

#include <filesystem>
#include <utility>

#include "OffscreenContext.h"
#include "engine/AudioEngine.h"
#include "engine/ContextRestore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "shell/AppDelegate.h"

namespace NativeApp {

namespace {

// Android-like places relative to the working directory when the Java side names none.
std::string assetRoot = "assets";
std::string dataDirectory = "files";

// These live until the process ends and are never destroyed: their GL objects belong to a
// context that may already be gone when static destructors would run.
AppDelegate* delegate = nullptr;
engine::Renderer* renderer = nullptr;
OffscreenContext* ownContext = nullptr;
int launches = 0;
int restores = 0;

void OpenServices() {
    engine::FileUtils::instance().setAssetRoot(assetRoot);
    std::error_code ignored;
    std::filesystem::create_directories(dataDirectory, ignored);
    // Where the store cannot keep values in the file it says so itself, once.
    engine::SettingsStore::instance().open(dataDirectory);
    engine::AudioEngine::instance().open();
}

void StartRenderer(int width, int height) {
    if (!OffscreenContext::isAnyContextCurrent()) {
        ownContext = new OffscreenContext();
        if (!ownContext->open(width, height)) {
            engine::log("NATIVE", "no GL context: the game runs without drawing");
            return;
        }
    }
    renderer = new engine::Renderer();
    if (!renderer->init()) {
        engine::log("NATIVE", "the renderer cannot start: the game runs without drawing");
        return;
    }
    engine::Director::instance().setRenderer(renderer);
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
    if (delegate != nullptr) {
        // The game keeps running; only what the lost context held is rebuilt.
        if (renderer != nullptr && !engine::restoreGlContext(*renderer)) {
            engine::log("NATIVE", "the GL state could not be restored");
        }
        ++restores;
        return;
    }
    StartRenderer(width, height);
    OpenServices();
    engine::GLView::shared().setFrameSize(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    delegate = new AppDelegate();
    ++launches;
    delegate->run();
}

void DrawFrame() {
    engine::Director& director = engine::Director::instance();
    if (delegate == nullptr || !director.isAnimating()) {
        return;
    }
    director.drawFrame(static_cast<float>(director.animationInterval()));
}

void Pause() {
    if (delegate != nullptr) {
        delegate->applicationDidEnterBackground();
    }
}

void Resume() {
    if (delegate != nullptr) {
        delegate->applicationWillEnterForeground();
    }
}

bool HasEnded() {
    return engine::Director::instance().hasEnded();
}

int LaunchCount() {
    return launches;
}

int RestoreCount() {
    return restores;
}

}  // namespace NativeApp
