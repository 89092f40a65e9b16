#pragma once

#include "Canvas.h"

#include <array>

namespace gen {

// The sizes of the program's icon that desktops look for, in pixels a side.
inline constexpr std::array<int, 7> kAppIconSizes{16, 24, 32, 48, 64, 128, 256};

// The program's icon: the pack's car, nose-in in a yellow-lined bay on the asphalt, painted
// at `size` pixels a side (each size painted, not scaled, so small ones stay sharp).
Canvas paintAppIcon(int size);

}  // namespace gen
