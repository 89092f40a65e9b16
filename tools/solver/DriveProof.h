#pragma once

#include <functional>

#include "DriveSearch.h"

// What a drive earned when played from the opening of a fresh level through the engine's
// whole frame, and how close it came.
struct DriveProof {
    bool parked = false;
    int stars = 0;
    int crashes = 0;
    int score = 0;
    float levelTime = 0.f;     // the level clock when the car parked, in seconds
    int drivenFrames = 0;      // frames from the start of the drive to the parking
    float clearance = 0.f;     // narrowest gap between the car and an obstacle, in level pixels
    int directionChanges = 0;  // switches between driving forwards and backing up
    int overlaps = 0;          // frames the car's outline lay over an obstacle's without a crash
    float lotRoom = 0.f;       // how far the parked car's nearest corner stands inside the lot
    int underOverlay = 0;      // frames the car was under a picture drawn above it

    bool threeStars() const { return parked && stars == 3 && crashes == 0; }
};

// Frames a proof plays after a drive's last key, for the car to roll to a stop in the lot.
inline constexpr int kSettleFrames = 600;

// The controls held in frame n, counted from the opening of the level.
using HeldAt = std::function<HeldControls(int frame)>;

DriveProof proveDrive(LevelRun& run, const LevelPlay& play, const HeldAt& held, int frameLimit);
HeldAt heldOf(const Drive& drive);
