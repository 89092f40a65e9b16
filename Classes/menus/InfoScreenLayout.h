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

// Background (unless left out), title and panel; returns the panel.
engine::Sprite* BuildInfoScreen(engine::Layer& layer, const InfoScreenImages& images,
                                bool withBackground);
// The back button; the panel (when there is one) then shrinks with what it carries about its top
// edge until it clears the button and the screen's sides. nullptr when the button or its menu
// cannot be made.
engine::MenuItemImage* AddInfoBackButton(engine::Layer& layer, const InfoScreenImages& images,
                                         engine::MenuItemImage::Callback onBack,
                                         engine::Sprite* panel);
