#pragma once

#include "Canvas.h"
#include "TextPainter.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

// One image of the pack: its name under the resource directory and how to paint it.
struct ImageJob {
    std::string name;
    std::function<Canvas(TextPainter&)> paint;
};

// Screens, buttons (normal and pressed), panels, HUD and car parts.
std::vector<ImageJob> screenImages();
// The caption painted on a button of the pack, or "" for a picture without one.
std::string ButtonCaption(std::string_view image);

// The car as it stands in its level texture: the image size and the car's rectangle in it.
inline constexpr int kCarImageWidth = 80;
inline constexpr int kCarImageHeight = 40;
inline constexpr int kCarX = 4, kCarY = 2, kCarWidth = 72, kCarHeight = 36;
Canvas paintCarTexture(int damage);

}  // namespace gen
