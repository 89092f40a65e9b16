#pragma once

// Which hand the level's controls suit: by default the pedal is on the left and the wheel on
// the right; a left-handed player has them the other way round. Stored under "lefthanded"
// ("on" or "off"; anything but "on" reads as off).
namespace Handedness {

bool IsLeftHanded();
void SetLeftHanded(bool left);

}  // namespace Handedness
