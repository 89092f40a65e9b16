#pragma once

#include "engine/Geometry.h"

// The fixed design space every screen is laid out in, in design units; the engine's view fits
// it to the frame.
inline constexpr engine::Size kDesignSize{800.f, 480.f};
