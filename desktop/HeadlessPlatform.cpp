#include "HeadlessPlatform.h"

bool HeadlessPlatform::createSurface(engine::Size pixels) {
    return surface_.open(pixels, false);
}
