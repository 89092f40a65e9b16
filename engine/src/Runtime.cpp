#include "engine/Runtime.h"

#include <filesystem>
#include <system_error>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/JavaBridge.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Scenes first (they hold sprites), then the caches that hold GL textures.
void dropScenesAndTextures() {
    Director::instance().reset();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeUnused();
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    // A sink set before the runtime (a test's capture) stays unless the runtime is given one.
    if (options_.logSink) {
        setLogSink(options_.logSink);
    }

    FileUtils& files = FileUtils::instance();
    files.setAssetRoot(options_.assetRoot);
    files.setResourceDirectory(options_.resourceDirectory);
    Label::setFallbackFont("");

    SettingsStore& store = SettingsStore::instance();
    store.close();
    if (!options_.dataDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(options_.dataDirectory, ignored);
        // Where the store cannot keep values in the file it says so itself.
        storeOpen_ = store.open(options_.dataDirectory);
    }

    // An observer set before the runtime (a test's recorder) hears the new session too.
    AudioEngine& audio = AudioEngine::instance();
    audio.close();
    if (options_.audioObserver) {
        audio.setObserver(options_.audioObserver);
    }
    if (options_.audio) {
        audioOpen_ = audio.open(options_.audioLibraryNoise);
    }

    NotificationCenter::instance().removeAll();
    JavaBridge::instance().clearHandlers();

    GLView& view = GLView::shared();
    view.setFrameSize(options_.frameSize);
    view.setDesignResolution(options_.frameSize);
    Director& director = Director::instance();
    director.setRenderer(nullptr);
    dropScenesAndTextures();
    director.setGLView(&view);
    director.setContentScaleFactor(1.f);

    if (options_.renderer) {
        renderer_ = std::make_unique<Renderer>();
        if (renderer_->init()) {
            director.setRenderer(renderer_.get());
        } else {
            renderer_.reset();
        }
    }
}

Runtime::~Runtime() {
    dropScenesAndTextures();
    Director::instance().setRenderer(nullptr);
    renderer_.reset();
    JavaBridge::instance().clearHandlers();
    NotificationCenter::instance().removeAll();
    AudioEngine& audio = AudioEngine::instance();
    audio.setObserver(nullptr);
    audio.close();
    SettingsStore& store = SettingsStore::instance();
    store.flush();
    store.close();
    Label::setFallbackFont("");
    if (options_.logSink) {
        setLogSink(nullptr);
    }
}

}  // namespace engine
