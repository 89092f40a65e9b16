#pragma once

#include <vector>

#include "engine/Geometry.h"

// The frames of a sprite sheet, walked row by row and left to right within a row, in image
// pixels with the origin at the image's top-left corner. Empty when colCount or maxFrames is
// below 1.
std::vector<engine::Rect> SheetFrameRects(int frameWidth, int frameHeight, int maxFrames,
                                          int colCount);
