#pragma once

#include <string>

// Opening one level straight from launch, past the menus and their locks: the desktop host's
// --level and the replay of a stored drive. Opening writes nothing to the store; the level
// stores its result, and unlocks the next one, only when the car parks, as any play does.

// Why (world, level, driveIn) cannot name a level of the game at all, or "" when it may; the
// content is not looked at.
std::string LevelNameProblem(int world, int level, const std::string& driveIn);
// Why (world, level, driveIn) names no level of the game, or "" when it does.
std::string DirectLevelProblem(int world, int level, const std::string& driveIn);
// Loads the object catalogue and queues the loading screen of that level as the next scene.
void OpenLevelDirectly(int world, int level, const std::string& driveIn);
