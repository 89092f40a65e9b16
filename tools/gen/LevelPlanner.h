#pragma once

#include "LevelGeometry.h"

#include <vector>

namespace gen {

struct PlanResult {
    bool parked = false;      // a drive was found that ends with the car inside the lot
    bool startClear = false;  // the car's start touches no obstacle
    int expanded = 0;         // search states tried
    double length = 0;        // length of the drive found, in level pixels
    bool reverses = false;    // the drive found backs up somewhere
};

// Searches for a drive from the car's start into the lot, moving the car the way the game
// does (it turns in proportion to the distance covered, at most 0.759 degrees a pixel) and
// never letting its outline touch an obstacle or leave the area.
PlanResult planParking(const std::vector<Placement>& obstacles, const Placement& car,
                       const Placement& lot, Vec areaMin, Vec areaMax);

}  // namespace gen
