#pragma once

#include <cstdint>

#include "engine/PixelTraits.h"

namespace engine {

// One pass over RGBA pixels (rows top to bottom): whether all are opaque, and the core outside
// which every texel is the colour of the top-left one.
PixelTraits scanPixels(const uint8_t* rgba, int width, int height);

}  // namespace engine
