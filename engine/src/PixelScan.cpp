#include "PixelScan.h"

#include <algorithm>
#include <cstring>

namespace engine {

PixelTraits scanPixels(const uint8_t* rgba, int width, int height) {
    PixelTraits traits;
    traits.known = true;
    traits.opaque = true;
    traits.margin = {rgba[0], rgba[1], rgba[2], rgba[3]};
    int left = width, right = -1, top = height, bottom = -1;
    const auto row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = rgba + static_cast<size_t>(y) * row;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = line + static_cast<size_t>(x) * 4;
            traits.opaque = traits.opaque && p[3] == 255;
            if (std::memcmp(p, rgba, 4) != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0) {
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) {
        // One colour throughout: a core of one texel keeps every rule above simple.
        left = right = top = bottom = 0;
    }
    // One texel more on each side: a linear sample outside the core then reads margin texels only.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(width - 1, right + 1);
    bottom = std::min(height - 1, bottom + 1);
    traits.coreX = left;
    traits.coreY = top;
    traits.coreWidth = right - left + 1;
    traits.coreHeight = bottom - top + 1;
    return traits;
}

}  // namespace engine
