#pragma once

#include <memory>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/Geometry.h"
#include "engine/Log.h"

namespace engine {

class Renderer;

// What a runtime brings up. The defaults are the bare engine: no store file, no audio, no
// drawing; hosts and tests turn on what they need.
struct RuntimeOptions {
    std::string assetRoot = ".";
    std::string resourceDirectory;
    // Created when missing; "" keeps the settings in memory.
    std::string dataDirectory;
    bool audio = false;
    // The sound library's own lines while the device opens; off, only the engine's are logged.
    bool audioLibraryNoise = false;
    // Hears every request made of the audio engine while the runtime lives, from before it
    // opens; empty leaves the current observer (a recorder set before the runtime).
    AudioEngine::Observer audioObserver;
    // Needs a GLES2 context current on this thread.
    bool renderer = false;
    Size frameSize{800.f, 480.f};
    // Where log lines go while the runtime lives; empty leaves the current sink (standard error
    // unless a test captures the lines).
    LogSink logSink;
};

// The engine's process-wide state, owned by one object. Making one puts every engine service
// into the state of a fresh process and starts them in one order: log sink, files, fonts,
// settings, audio, screen, renderer. Destroying it stops them in the reverse order, scenes and
// textures while the GL context still exists, and drops the audio observer. One exists at a time.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const RuntimeOptions& options() const { return options_; }
    bool storeOpen() const { return storeOpen_; }
    bool audioOpen() const { return audioOpen_; }
    // nullptr when no renderer was asked for or it could not start.
    Renderer* renderer() const { return renderer_.get(); }

private:
    RuntimeOptions options_;
    std::unique_ptr<Renderer> renderer_;
    bool storeOpen_ = false;
    bool audioOpen_ = false;
};

}  // namespace engine
