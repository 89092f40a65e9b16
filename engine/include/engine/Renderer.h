#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class GLView;
class RenderQueue;

// Draws a frame's quads with GLES2 on the context current on this thread. Consecutive quads of
// one texture go out in one draw call. Hosts own it; the director hands it each frame.
// Texture coordinates: (0, 0) is the image's top-left texel, v grows downwards. Vertex colours
// are straight alpha and modulate the texture; a quad without texture is a plain colour.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false (and a log line) when the context cannot.
    bool init();
    // Clears the surface to black and draws the design space into view.viewport().
    void draw(const RenderQueue& queue, const GLView& view);
    // Quads are drawn only inside this rectangle of the surface (pixels from the bottom-left);
    // the clear still covers the whole surface. Nothing: drawn everywhere.
    void setScissor(std::optional<Rect> pixels);
    // After a lost context: new shaders, every texture re-uploaded from its pixels. Old GL
    // names are forgotten, never deleted in the new context.
    bool reloadAll();
    // The last frame's pixels (the whole surface) as a PNG file. Call it before the swap. The
    // file is written in place of a regular file only, never through a link.
    bool saveFrame(const std::string& pngPath) const;
    // The same into a file opened for writing (engine/FileRules.h), which it closes; `shown`
    // names the file in a log line.
    bool saveFrame(int fd, const std::string& shown) const;
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
