/*
 * Lists equally sized frame rectangles, left to right and then row by row, until maxFrames are
 * reached.
 */
#include "level/SpriteSheet.h"

#include <cstddef>

std::vector<engine::Rect> SheetFrameRects(int frameWidth, int frameHeight, int maxFrames,
                                          int colCount) {
    std::vector<engine::Rect> frames;
    if (colCount < 1 || maxFrames < 1) {
        return frames;
    }
    // Rounds up so a partly filled row counts: 10 frames in 4 columns give 2 + 1 = 3 rows, the
    // last holding 2.
    const int rows = maxFrames / colCount + (maxFrames % colCount > 0 ? 1 : 0);
    frames.reserve(static_cast<std::size_t>(maxFrames));
    for (int j = 0; j < rows; ++j) {
        for (int k = 0; k < colCount && static_cast<int>(frames.size()) < maxFrames; ++k) {
            frames.emplace_back(static_cast<float>(k * frameWidth),
                                static_cast<float>(j * frameHeight), static_cast<float>(frameWidth),
                                static_cast<float>(frameHeight));
        }
    }
    return frames;
}
