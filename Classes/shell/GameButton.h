#pragma once

#include <string>
#include <string_view>

#include "engine/Menu.h"

namespace engine {
class Node;
}

// The pressed image of a button: "click" before ".png" ("play.png" -> "playclick.png").
std::string PressedImageOf(std::string_view normalImage);

// A button alone in a menu at (0, 0), the menu added to `parent` with z order `z`. Returns the
// item, or nullptr when the item or its menu cannot be made.
engine::MenuItemImage* AddButton(engine::Node& parent, std::string_view normalImage,
                                 std::string_view pressedImage,
                                 engine::MenuItemImage::Callback callback, int z = 0);
