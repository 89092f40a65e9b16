#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// Where the window stood and how large it was when the player last closed it (its windowed
// size, also when it closed in fullscreen), kept in a small file of the data folder so that
// the next run opens it there again.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// The smallest window the game keeps: below it no button is tappable.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 200;

// nullopt when the file is missing or is not four whole numbers "x y width height".
std::optional<WindowPlacement> readWindowPlacement(const std::string& dataDir);
// False when the file cannot be written.
bool writeWindowPlacement(const std::string& dataDir, const WindowPlacement& placement);
// A stored placement made usable on the desktop's displays (their usable areas, in desktop
// coordinates): nullopt for a size below the minimum or no display at all; otherwise on the
// display holding its centre (else the first), no larger than that display and wholly on it.
std::optional<WindowPlacement> fitPlacement(WindowPlacement placement,
                                            const std::vector<engine::Rect>& displays);
