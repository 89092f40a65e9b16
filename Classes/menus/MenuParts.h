#pragma once

#include <string>
#include <string_view>

#include "engine/Menu.h"
#include "services/GameButton.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The building blocks every menu screen lays out with.

// A still screen image made with the sprite wrapper at its nominal size, added to parent at z
// and drawn at the picture scale; nullptr when the wrapper refuses it. The second form also puts
// its top-left corner at `topLeft`, measured from the visible area's top-left corner with y
// growing downwards.
engine::Sprite* AddStillImage(engine::Node& parent, std::string_view image, int width, int height,
                              int z);
engine::Sprite* AddStillImageAt(engine::Node& parent, std::string_view image, int width, int height,
                                int z, engine::Vec2 topLeft);
// A button of the pack's blank button picture with `text` written across it (the label is the
// item's child; change its text with SetButtonText). nullptr when it cannot be made.
engine::MenuItemImage* AddWordedButton(engine::Node& parent, std::string_view text,
                                       engine::MenuItemImage::Callback callback, int z = 0);
void SetButtonText(engine::MenuItemImage& button, std::string_view text);
// A full-screen picture of the design's size behind a screen: in its proportions, just large
// enough to cover the visible area, centred on it (the overflow is cropped evenly).
engine::Sprite* AddBackdrop(engine::Node& parent, std::string_view image, int z);
