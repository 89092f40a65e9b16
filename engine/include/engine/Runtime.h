#pragma once

#include <memory>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/GLView.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {

class Director;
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

// A running engine. It owns the view, the texture and sprite frame caches and the director (with
// its scheduler, actions and input), and puts the services that stay process-wide into the
// state of a fresh process, in one order: log sink, files, fonts, settings, audio, screen,
// renderer. Destroying it stops them in the reverse order, scenes and textures while the GL
// context still exists, and drops the audio observer. One exists at a time.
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
    Director& director() const { return *director_; }
    GLView& view() { return view_; }

private:
    RuntimeOptions options_;
    GLView view_;
    TextureCache textures_;
    SpriteFrameCache frames_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<Renderer> renderer_;
    bool storeOpen_ = false;
    bool audioOpen_ = false;
};

}  // namespace engine
