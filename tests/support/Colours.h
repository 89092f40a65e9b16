#pragma once

#include "engine/Color.h"

// The plain opaque colours the image and drawing tests paint with, so a probe's expectation
// reads as a name.
namespace test_colours {

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};

}  // namespace test_colours
