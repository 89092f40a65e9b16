#pragma once

#include <cstdint>
#include <vector>

#include "LevelRun.h"

// Which driving controls are held in one frame: bit 0 forward, 1 back, 2 left, 3 right.
using HeldControls = uint8_t;
inline constexpr HeldControls kForward = 1, kBack = 2, kLeft = 4, kRight = 8;

void applyHeld(DrivingInput& input, HeldControls held);

// The room a parked car keeps inside the lot's outline, in level pixels: the parking test cuts
// to whole pixels, and on another screen a corner a hair inside an edge may round over it.
inline constexpr float kLotRoom = 1.f;

// How far (x, y) lies from the nearest edge of the outline, inside or out.
float distanceToEdges(const PolygonObj& outline, float x, float y);
// How far the car's nearest corner stands from the lot's edges, in level pixels.
float lotRoom(const LevelView& level);

// A drive from the moment the level starts taking input: the controls held in each frame;
// after the last frame everything is let go and the car rolls to a stop inside the lot.
struct Drive {
    int startFrame = 0;  // frames of the opening before the first driven frame
    std::vector<HeldControls> frames;
};

struct SearchLimits {
    int frameBudget;  // longest drive that still earns three stars, in frames
    int maxExpanded;  // search states tried before giving up
    int moveFrames;   // frames one search move holds its controls
    float cell;       // position grid of the seen-state set, in map units
    float turnBin;    // and its steps of the car's heading, in degrees
    float weight;     // how greedily the distance to the lot is followed
    // The room a drive keeps from every obstacle (map units), and inside the lot when it stops
    // as a share of the most a car centred in the lot keeps: timing a little off then still
    // misses the cones and parks.
    float room = 1.f;
    float lotShare = 0.f;
};

struct SearchOutcome {
    bool found = false;
    Drive drive;
    int expanded = 0;
};

// Best-first search over short held-control moves, each played on the level's own frame
// update from a saved moment; a move that crashes is dropped. Distances to the lot, measured
// round the obstacles on a coarse grid, lead the way.
SearchOutcome searchDrive(LevelRun& run, int startFrame, const SearchLimits& limits);
