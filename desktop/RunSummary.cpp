#include "RunSummary.h"

#include <cstdio>

#include "gameplay/GamePlay.h"
#include "services/clsMain.h"

std::string describeLevelAtEnd() {
    const GamePlay* level = GamePlay::Current();
    if (level == nullptr) {
        return {};
    }
    const int seconds = static_cast<int>(level->levelTime);
    char line[256];
    if (level->levelCompleted) {
        std::snprintf(line, sizeof line,
                      "world %d, %s, level %d: parked in %02d:%02d, score %d (parking %d, time %d, "
                      "lives %d), %d star%s",
                      clsMain::GetCurrentWorld(), clsMain::GetCurrentDriveIn().c_str(),
                      clsMain::GetCurrentLevel(), seconds / 60, seconds % 60, level->scoreTotal,
                      level->score1, level->score2, level->score3, level->starCount,
                      level->starCount == 1 ? "" : "s");
    } else {
        std::snprintf(line, sizeof line,
                      "world %d, %s, level %d: not parked after %02d:%02d, %d crash%s",
                      clsMain::GetCurrentWorld(), clsMain::GetCurrentDriveIn().c_str(),
                      clsMain::GetCurrentLevel(), seconds / 60, seconds % 60, level->crashCount,
                      level->crashCount == 1 ? "" : "es");
    }
    return line;
}
