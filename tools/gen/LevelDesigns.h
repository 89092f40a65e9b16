#pragma once

#include <string>
#include <vector>

namespace gen {

struct LevelFile {
    int number;          // 1 to 60: (world - 1) * 20 + level
    std::string note;    // what the level asks of the player
    std::string layout;  // the kind of level: straight, reverse, turn, bay, parallel, maze
    std::string xml;
    std::vector<std::string> problems;  // what keeps it from being played as designed
};

// Builds all 60 levels from their short descriptions.
std::vector<LevelFile> buildLevels();

}  // namespace gen
