#pragma once

#include "engine/Menu.h"

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

// The pattern the settings, controls and how-to-play screens share: background, title, a
// framed picture or panel below the title, and a back button at the bottom centre.
struct InfoScreenImages {
    const char* background;
    const char* title;
    const char* panel;
    const char* back;  // the pressed image follows PressedImageOf
};

// Background (unless left out), title and panel; returns the panel. The title keeps below
// `ceiling` (design units; 0 for the visible area's top), where a bar stays shown above it.
engine::Sprite* BuildInfoScreen(engine::Layer& layer, const InfoScreenImages& images,
                                bool withBackground, float ceiling = 0.f);
// The back button; the panel (when there is one) then shrinks with what it carries about its top
// edge until it clears the button and the screen's sides. nullptr when the button or its menu
// cannot be made.
engine::MenuItemImage* AddInfoBackButton(engine::Layer& layer, const InfoScreenImages& images,
                                         engine::MenuItemImage::Callback onBack,
                                         engine::Sprite* panel);
