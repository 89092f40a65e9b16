/*
 * Checks that a world, level and mode name a level, and starts one without the menus. The checks
 * return the reason as text, empty on success. OpenLevelDirectly repeats none of them, so a caller
 * checks first.
 */
#include "gameplay/DirectLevel.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LoadingScreen.h"
#include "services/clsMain.h"

std::string LevelNameProblem(int world, int level, const std::string& driveIn) {
    if (driveIn != "day" && driveIn != "night") {
        return "the mode is day or night, not '" + driveIn + "'";
    }
    // The world has only a lower bound here; a number too high shows up in DirectLevelProblem,
    // when its level file has a problem.
    if (world < 1 || level < 1 || level > clsMain::kLevelsPerWorld) {
        return "no level " + clsMain::ToString(world) + "-" + clsMain::ToString(level) +
               " (levels run from 1 to " + clsMain::ToString(clsMain::kLevelsPerWorld) + ")";
    }
    return {};
}

std::string DirectLevelProblem(int world, int level, const std::string& driveIn) {
    if (std::string problem = LevelNameProblem(world, level, driveIn); !problem.empty()) {
        return problem;
    }
    const std::string file = GamePlay::LevelFilePath(world, level);
    // The mode plays no part in the path, so day and night use the same file.
    if (const std::string problem = engine::FileUtils::instance().problemWith(file);
        !problem.empty()) {
        return "no level " + clsMain::ToString(world) + "-" + clsMain::ToString(level) +
               " in the content (" + file + ": " + problem + ")";
    }
    return {};
}

void OpenLevelDirectly(int world, int level, const std::string& driveIn) {
    clsMain::InitializeGame();
    // The loading screen is given no arguments, so the choice is stored in clsMain before the
    // scene is queued.
    clsMain::SetCurrentWorld(world);
    clsMain::SetCurrentDriveIn(driveIn);
    clsMain::SetCurrentLevel(level);
    clsMain::SetLoadKey("GamePlay");
    // Its frames count from the loading screen's first, as stored drives were found.
    engine::Director::instance().replaceScene(LoadingScreen::sceneAtOnce());
}
