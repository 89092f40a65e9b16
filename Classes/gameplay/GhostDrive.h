#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "gameplay/Script.h"

class GamePlay;

// Where the car stands on one frame of a drive, in map units, and what moved it there.
struct GhostPose {
    engine::Vec2 mapPos;
    float rotation = 0.f;
    float speed = 0.f;
    float turnRate = 0.f;
};

// A drive played by no one: the key and finger events of a kept drive, or of one of the pack's
// proven drives, run ahead of time through the level's own pedal, wheel and car motion at the
// fixed frame step, from the car's start, giving the car's pose on every frame of the drive.
// The level is left exactly as it was.
namespace GhostDrive {

// A drive longer than this is not played; after its last event the car has this long to stop.
inline constexpr uint64_t kMaxFrames = uint64_t{5} * 60 * 60;
inline constexpr uint64_t kSettleFrames = uint64_t{3} * 60;

// The drive's key and finger events as script lines; taps and a quit are passed over (a
// proven drive taps the panel its level opens with). Frames count from `startFrame`, the
// script frame the drive starts on: earlier events come at its first frame. nullopt, with the
// reason, for a text that is no script, holds another event or runs past kMaxFrames.
[[nodiscard]] std::optional<std::vector<ScriptEvent>> Read(std::string_view text,
                                                           uint64_t startFrame, std::string& error);

// The pose after each frame of the drive, from the car's start pose and the controls at rest,
// until the car stands still after the last event; empty when the car does not then stand
// parked in the lot (a drive made at another screen shape or by the other hand, or damaged).
std::vector<GhostPose> Run(GamePlay& level, const std::vector<ScriptEvent>& events);

// The compact form kept in the store: one script line per event.
std::string Write(const std::vector<ScriptEvent>& events);

}  // namespace GhostDrive
