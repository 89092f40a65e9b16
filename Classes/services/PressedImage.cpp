/*
 * Inserts at the last ".png" in the name, so an earlier one is left alone.
 */
#include "services/PressedImage.h"

std::string PressedImageOf(std::string_view normalImage) {
    std::string name(normalImage);
    const auto dot = name.rfind(".png");
    if (dot == std::string::npos) {
        return name + "click";
    }
    return name.insert(dot, "click");
}
