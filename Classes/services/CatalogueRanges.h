#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/AssetFiles.h"

// The range of every number in the catalogue and in the level files. The game leaves out an
// object type or a placed object with a written number outside its range, with a log line; the
// content validator reports it. Both read the ranges here, so whatever the validator passes,
// the game loads.
namespace catalogue {

struct Range {
    std::string_view name;
    double lowest;
    double highest;
};

// Frames of one animated sheet, and columns of one sheet row.
inline constexpr int kMaxFrames = 1024;
// How far a placed object may lie from the level's origin, in level pixels.
inline constexpr int kMaxPlacementOffset = 65536;
// Placed objects in one level. Every frame updates each of them and tests those near the car,
// so a level of tens of thousands would stall every frame; the pack's largest places about 150.
inline constexpr int kMaxLevelObjects = 1000;

// An object type's rectangle lies inside the largest image the game decodes.
inline constexpr Range kTypeIntegers[] = {
    {"x", 0, engine::kMaxImageSide - 1}, {"y", 0, engine::kMaxImageSide - 1},
    {"width", 1, engine::kMaxImageSide}, {"height", 1, engine::kMaxImageSide},
    {"maxFrames", 1, kMaxFrames},  // read for animated types only
    {"startFrame", 0, kMaxFrames - 1},   {"colCount", 1, kMaxFrames},
};
// Tenths of a second per frame.
inline constexpr Range kAnimationSpeed = {"aniSpeed", 0, 1000};
// Outline vertices are texture pixels, near the type's rectangle.
inline constexpr Range kOutlineCoordinate = {"polygonPoints", -engine::kMaxImageSide,
                                             2 * engine::kMaxImageSide};
// A placed object in a level file.
inline constexpr Range kPlacementIntegers[] = {
    {"x", -kMaxPlacementOffset, kMaxPlacementOffset},
    {"y", -kMaxPlacementOffset, kMaxPlacementOffset},
    {"rot", -360, 360},
};

// The number at the start of the text as C's strtod reads it, 0 when there is none. Large
// values come out large (never wrapped) and "nan" as NaN, so a range check sees them.
inline double LeadingNumber(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// False for NaN.
inline bool InRange(const Range& range, double value) {
    return value >= range.lowest && value <= range.highest;
}

// "x 5000 is outside 0 to 4095"
inline std::string OutOfRangeText(const Range& range, const std::string& text) {
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return std::string(range.name) + " " + text + " is outside " + whole(range.lowest) + " to " +
           whole(range.highest);
}

}  // namespace catalogue
