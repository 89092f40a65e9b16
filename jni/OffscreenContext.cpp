/*
 * Starts SDL's video subsystem, opens a GL surface on it, and stops the subsystem again when the
 * owning object dies.
 */
#include "OffscreenContext.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <string>

#include "engine/Log.h"

OffscreenContext::Video::~Video() {
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool OffscreenContext::isAnyContextCurrent() {
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
}

bool OffscreenContext::open(int width, int height) {
    // No window system is ours to use here, whatever the process was started with.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log(engine::LogLevel::Error, "GL",
                    std::string("cannot start SDL's offscreen video: ") + SDL_GetError());
        return false;
    }
    // Set only once SDL_InitSubSystem has succeeded, because SDL counts starts and each quit must
    // match one; if the surface then fails to open, ~Video() still quits.
    video_.started = true;
    engine::GlSurface::Options options;
    options.pixels = {static_cast<float>(width), static_cast<float>(height)};
    return surface_.open(options);
}
