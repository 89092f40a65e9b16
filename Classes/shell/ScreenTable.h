#pragma once

#include <optional>

#include "services/ScreenName.h"

namespace engine {
class Node;
}

// The screen table builds every screen by its name (services/ScreenName.h); it is the one
// place that knows each screen's class.

// The name of the screen whose layer `layer` is, or nothing when it is no screen's.
std::optional<ScreenName> NameOfScreen(const engine::Node& layer);
