#pragma once

#include <memory>
#include <string>

namespace engine {

class GLView;
class RenderQueue;

// Draws a frame's quads with GLES2 on the context current on this thread. Consecutive quads of
// one texture go out in one draw call. Hosts own it; the director hands it each frame.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false (and a log line) when the context cannot.
    bool init();
    void draw(const RenderQueue& queue, const GLView& view);
    // After a lost context: new shaders, every texture re-uploaded from its pixels. Old GL
    // names are forgotten, never deleted in the new context.
    bool reloadAll();
    // The last frame's pixels as a PNG file.
    bool saveFrame(const std::string& pngPath) const;
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
