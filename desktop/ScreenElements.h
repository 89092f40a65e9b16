#pragma once

#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class GLView;
class Node;
}  // namespace engine

// What a script can find on the running screen, in design units (y up).

// The part of the design space the surface shows.
engine::Rect visibleDesignArea(const engine::GLView& view);
// True when `box` lies wholly inside `area` (a hair of rounding allowed).
bool whollyInside(const engine::Rect& box, const engine::Rect& area);
// The boxes of the sprites under `root` drawn with the image file `image` that are shown and
// wholly inside `area`, in reading order: rows from the top (elements whose heights overlap
// share a row), then left to right.
std::vector<engine::Rect> elementsDrawnWith(const engine::Node& root, std::string_view image,
                                            const engine::Rect& area);
