/*
 * Plain colour values with 8-bit channels, compared channel by channel, and a few ready-made
 * constants.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    // Channels left out of the braces stay 255, so {0, 0, 0} gives black with full alpha.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
inline constexpr Color3B yellow{255, 255, 0};
}  // namespace colors

}  // namespace engine
