#pragma once

#include <string>

// What the session ended on, in a line for the headless demo's report: the level, its time,
// the score and the stars when it was parked; "" outside a level.
std::string describeLevelAtEnd();
// Why the level the session ended in could not be opened, in a line ("world 1, day, level 1:
// cannot open levelXMLFiles/level1.xml: ..."); "" when it opened or outside a level.
std::string levelLoadFailure();
