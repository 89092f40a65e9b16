#pragma once

#include <SDL.h>

#include <cstdlib>

#include "engine/GlSurface.h"

// SDL video on the offscreen driver, started once for the whole test program, with one hidden
// GL window that is never closed: the GL driver is unloaded with the last GL window, and its
// own start-up allocations would then look like leaks to the sanitizer. False when there is no
// video; SDL_GetError() says why.
inline bool startTestVideo() {
    static const bool ready = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        engine::GlSurface::requestGles2();
        return SDL_CreateWindow("driver anchor", 0, 0, 1, 1,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN) != nullptr;
    }();
    return ready;
}
