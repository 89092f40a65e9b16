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
    float lotRoom = 0.f;  // how far the parked car's nearest corner stands inside the lot
    int keyEvents = 0;
    float shares[3] = {};  // three-star share of replays with 33, 67 and 100 ms timing noise
};

// The levels table in Markdown: world, level, layout (read from the level file's heading),
// par, the drive's time and share of the par by day and by night, the narrowest clearance, the
// direction changes, the room in the lot, the key events, and the share of replays with timing
// noise that still earn three stars.
std::string levelTable(const std::string& contentDir, const std::vector<TableRow>& rows, int tries);
