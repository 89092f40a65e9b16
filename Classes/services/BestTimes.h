#pragma once

#include <optional>
#include <string>

// The fastest time each level was parked in, kept beside its stars: one key of the settings
// store per world and drive-in ("world1daytimes"), holding "level=seconds" records joined by
// "*". Times are whole seconds, as the level's clock shows them.
namespace BestTimes {

std::string KeyFor(int world, const std::string& driveIn);
[[nodiscard]] std::optional<int> Get(int world, const std::string& driveIn, int level);
// Keeps `seconds` when no time is stored for the level or it beats the stored one; true then.
bool Offer(int world, const std::string& driveIn, int level, int seconds);

}  // namespace BestTimes
