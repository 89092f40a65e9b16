#include "HeadlessPlatform.h"

#include <GLES2/gl2.h>

bool HeadlessPlatform::createSurface(engine::Size pixels) {
    return surface_.open(pixels, false);
}

void HeadlessPlatform::swap() {
    surface_.swap();
    glFinish();
}
