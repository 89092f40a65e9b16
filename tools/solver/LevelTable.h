#pragma once

#include <string>
#include <vector>

// One proven play of the levels table.
struct TableRow {
    int index = 0;  // 1 to 60
    bool night = false;
    bool found = false;
    float seconds = 0.f;  // the level clock when the drive parked
    float clearance = 0.f;
    int directionChanges = 0;
};

// The levels table in Markdown: world, level, layout (read from the level file's heading),
// par, the drive's time and share of the par by day and by night, the narrowest clearance and
// the direction changes.
std::string levelTable(const std::string& contentDir, const std::vector<TableRow>& rows);
