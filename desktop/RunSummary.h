#pragma once

#include <string>

// What the session ended on, in a line for the headless demo's report: the level, its time,
// the score and the stars when it was parked; "" outside a level.
std::string describeLevelAtEnd();
