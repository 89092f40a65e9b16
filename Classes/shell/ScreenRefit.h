#pragma once

#include "shell/ScreenMetrics.h"

// Fits the game to the frame size the engine's view now has, as a start at that size would:
// the metrics and scale factors first, then the running screen built again through its own
// construction at the new shape. A menu screen is made anew; a running level rebuilds its map,
// HUD, controls and panels and keeps its drive. The bootstrap, with nothing laid out, is left
// as it is.
void RefitScreen(ImageScale scale);
