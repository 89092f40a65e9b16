#pragma once

#include <SDL.h>

#include "engine/Geometry.h"

// An SDL window with a current OpenGL ES 2 context; the part both platforms share.
class GlSurface {
public:
    GlSurface() = default;
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // False (and a log line) when the window or the context cannot be made.
    bool open(engine::Size pixels, bool resizable);
    bool recreateContext();
    void swap();
    // The size GL draws at, in pixels (may differ from the window size on dense screens).
    engine::Size drawableSize() const;
    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};
