#pragma once

#include "engine/GlSurface.h"

// A GLES2 context of the library's own for hosts that give it none (a test harness): SDL's
// offscreen video with a hidden surface, current on the calling thread. The video goes after
// the surface.
class OffscreenContext {
public:
    OffscreenContext() = default;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False (and a log line) when no context can be made.
    bool open(int width, int height);
    // Any context, the Java side's included: SDL knows only its own.
    static bool isAnyContextCurrent();

private:
    struct Video {
        bool started = false;
        ~Video();
    };

    Video video_;
    engine::GlSurface surface_;
};
