#include "engine/Runtime.h"

#include <filesystem>
#include <system_error>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/JavaBridge.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"

namespace engine {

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

    JavaBridge::instance().clearHandlers();

    view_.setFrameSize(options_.frameSize);
    view_.setDesignResolution(options_.frameSize);
    director_ = std::make_unique<Director>(view_, textures_, frames_);

    if (options_.renderer) {
        renderer_ = std::make_unique<Renderer>();
        if (renderer_->init()) {
            director_->setRenderer(renderer_.get());
        } else {
            renderer_.reset();
        }
    }
}

Runtime::~Runtime() {
    // Scenes first (they hold sprites), then the frames and images, while the GL context the
    // renderer draws into still exists.
    director_.reset();
    frames_.removeAll();
    textures_.removeUnused();
    renderer_.reset();
    JavaBridge::instance().clearHandlers();
    AudioEngine& audio = AudioEngine::instance();
    audio.setObserver(nullptr);
    audio.close();
    // Closing flushes the store.
    SettingsStore::instance().close();
    Label::setFallbackFont("");
    if (options_.logSink) {
        setLogSink(nullptr);
    }
}

}  // namespace engine
