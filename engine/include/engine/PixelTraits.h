#pragma once

#include "engine/Color.h"

namespace engine {

// What an image's pixels are like, learnt once from them when they arrive, and kept after they
// go.
struct PixelTraits {
    bool known = false;
    // Every texel's alpha is 255.
    bool opaque = false;
    // Every texel outside the core (texels from the top-left) is the margin colour; the core
    // takes in one texel round the others, so sampling outside it reads that colour alone. The
    // core is the whole image when the image has no such margin.
    Color4B margin;
    int coreX = 0, coreY = 0, coreWidth = 0, coreHeight = 0;
};

}  // namespace engine
