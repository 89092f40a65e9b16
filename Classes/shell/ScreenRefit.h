#pragma once

#include "shell/ScreenMetrics.h"

// Fits the game to the frame size the engine's view now has, as a start at that size would:
// the metrics and scale factors first, then the running screen built again through its own
// construction at the new shape. A menu screen is made anew; a running level rebuilds its map,
// HUD, controls and panels and keeps its drive. Screens with nothing laid out (the bootstrap,
// the full-screen introduction picture) are left as they are.
void RefitScreen(ImageScale scale);
