#pragma once

#include <memory>
#include <string_view>

#include "engine/Menu.h"
#include "services/PressedImage.h"

namespace engine {
class Node;
}

// A button showing `image`, and its pressed image (PressedImageOf) while held; nullptr when
// `image` cannot be loaded.
std::unique_ptr<engine::MenuItemImage> MakeButton(std::string_view image,
                                                  engine::MenuItemImage::Callback callback);
// A button that keeps showing `image` while held: the pack has no pressed image for it.
std::unique_ptr<engine::MenuItemImage> MakeStillButton(std::string_view image,
                                                       engine::MenuItemImage::Callback callback);

// MakeButton / MakeStillButton alone in a menu at (0, 0), the menu added to `parent` with z order
// `z`. Returns the item, or nullptr when the item or its menu cannot be made.
engine::MenuItemImage* AddButton(engine::Node& parent, std::string_view image,
                                 engine::MenuItemImage::Callback callback, int z = 0);
engine::MenuItemImage* AddStillButton(engine::Node& parent, std::string_view image,
                                      engine::MenuItemImage::Callback callback, int z = 0);
