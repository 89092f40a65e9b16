#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The player's best drive of each level, kept so that the next play can show it as a ghost:
// one key of the settings store per world, drive-in and level ("world1dayghost7"), holding the
// drive's key and touch events as script lines. The GHOST setting ("ghost": anything but "off"
// reads as on) says whether the ghost is shown.
namespace GhostStore {

// A kept drive is a few kilobytes at most; a longer one is not kept, a longer stored value is
// not read.
inline constexpr size_t kMaxBytes = size_t{12} * 1024;

std::string KeyFor(int world, const std::string& driveIn, int level);
// False (and nothing stored) when the drive is empty or larger than kMaxBytes.
bool Keep(int world, const std::string& driveIn, int level, const std::string& drive);
// The kept drive, or nullopt when none is kept or the stored value is larger than kMaxBytes.
[[nodiscard]] std::optional<std::string> Kept(int world, const std::string& driveIn, int level);

bool IsShown();
void SetShown(bool shown);

}  // namespace GhostStore
