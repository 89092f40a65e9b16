#pragma once

#include "LevelPlanner.h"

#include <string>
#include <vector>

namespace gen {

struct LevelFile {
    int number;        // 1 to 60: (world - 1) * 20 + level
    std::string note;  // what the level asks of the player
    std::string xml;
    PlanResult plan;
};

// Builds all 60 levels from their short descriptions.
std::vector<LevelFile> buildLevels();

}  // namespace gen
