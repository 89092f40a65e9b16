#pragma once

#include <string>

#include "engine/Geometry.h"

struct SDL_Window;

namespace engine {

// An SDL window with an OpenGL ES 2 context current on this thread: the window is made first
// and goes last. SDL's video must be started before open() and stay up until this is gone.
class GlSurface {
public:
    struct Options {
        Size pixels{800.f, 480.f};
        // A hidden window still draws on the offscreen driver; SDL's own renderer does not.
        bool shown = false;
        bool resizable = false;
        std::string title = "Velmora";
    };

    GlSurface() = default;
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // False, with the reason logged and in error(), when the window or the context cannot be made;
    // nothing stays open then.
    [[nodiscard]] bool open(const Options& options);
    bool isOpen() const { return context_ != nullptr; }
    // Drops the context and makes a fresh one current on the same window, as after a loss.
    [[nodiscard]] bool recreateContext();
    bool makeCurrent();
    void swap() const;
    // Returns once GL has done all it was asked: a timed window or a headless frame ends here.
    static void finish();
    // The size GL draws at, in pixels (larger than the window's on a dense screen).
    Size drawableSize() const;
    SDL_Window* window() const { return window_; }
    const std::string& error() const { return error_; }

    // The attributes every window here asks for: ES 2.0, 8 bits a colour, double-buffered.
    // For a window whose context SDL itself makes (its renderer), so both get the same kind.
    static void requestGles2();

private:
    bool fail(std::string what);
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace engine
