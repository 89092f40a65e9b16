#include "HeadlessPlatform.h"

#include <SDL.h>

bool HeadlessPlatform::createSurface(engine::Size pixels) {
    engine::GlSurface::Options options;
    options.pixels = pixels;
    options.shown = true;
    return surface_.open(options);
}

Platform::Resize HeadlessPlatform::resizeSurface(engine::Size pixels) {
    return createSurface(pixels) ? Resize::NewContext : Resize::Failed;
}

void HeadlessPlatform::swap() {
    surface_.swap();
    engine::GlSurface::finish();
}

bool HeadlessPlatform::pollEvents(uint64_t, HostEvents& events) {
    // Drained every frame, so the driver's own window events cannot pile up in the queue.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            events.quit();
        }
    }
    return false;
}
