#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/RenderSavings.h"

namespace engine {

class GLView;
class RenderQueue;

// Draws a frame's quads with GLES2 on the context current on this thread. Consecutive quads of
// one texture (or of one atlas page) and one blend state go out in one draw call. Hosts own it;
// the director hands it each frame.
// Texture coordinates: (0, 0) is the image's top-left texel, v grows downwards. Vertex colours
// are straight alpha and modulate the texture; a quad without texture is a plain colour.
class Renderer {
public:
    using Savings = RenderSavings;
    // What the last frame asked of GL.
    struct FrameFigures {
        size_t quads = 0;
        size_t quadsSent = 0;
        int drawCalls = 0;
        int blendedDrawCalls = 0;
        bool cleared = false;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false (and a log line) when the context cannot.
    [[nodiscard]] bool init();
    // Clears the surface to black (unless the frame covers it with unblended quads) and draws
    // the design space into view.viewport(), from the queue's atlas where it holds the images.
    void draw(const RenderQueue& queue, const GLView& view);
    // Quads are drawn only inside this rectangle of the surface (pixels from the bottom-left);
    // the clear still covers the whole surface. Nothing: drawn everywhere.
    void setScissor(std::optional<Rect> pixels);
    // After a lost context: new shaders, every texture re-uploaded from its pixels. Old GL
    // names are forgotten, never deleted in the new context.
    [[nodiscard]] bool reloadAll();
    // The last frame's pixels (the whole surface) as a PNG file. Call it before the swap. The
    // file is written in place of a regular file only, never through a link.
    bool saveFrame(const std::string& pngPath) const;
    // The same into a file opened for writing (engine/FileRules.h), which it closes; `shown`
    // names the file in a log line.
    bool saveFrame(int fd, const std::string& shown) const;
    int lastDrawCalls() const { return figures_.drawCalls; }
    const FrameFigures& lastFrameFigures() const { return figures_; }
    void setSavings(const Savings& savings) { savings_ = savings; }
    const Savings& savings() const { return savings_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    Savings savings_;
    FrameFigures figures_;
};

}  // namespace engine
