#include "HeadlessPlatform.h"

bool HeadlessPlatform::createSurface(engine::Size pixels) {
    engine::GlSurface::Options options;
    options.pixels = pixels;
    options.shown = true;
    return surface_.open(options);
}

void HeadlessPlatform::swap() {
    surface_.swap();
    engine::GlSurface::finish();
}
