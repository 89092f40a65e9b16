/*
 * Turns the state of the running level into one-line texts, looked up afresh through
 * LevelView::Running() on each call; without a level both texts are empty.
 */
#include "RunSummary.h"

#include <cstdio>

#include "gameplay/LevelFace.h"

std::string describeLevelAtEnd() {
    const std::optional<LevelView> level = LevelView::Running();
    if (!level) {
        return {};
    }
    // The cast drops the fraction: 75.9 seconds become 75, printed below as 01:15.
    const int seconds = static_cast<int>(level->seconds());
    // snprintf never writes past the buffer: a longer line is cut to 255 characters and its
    // terminator.
    char line[256];
    if (level->parked()) {
        const LevelView::Scores scores = level->scores();
        std::snprintf(line, sizeof line,
                      "world %d, %s, level %d: parked in %02d:%02d, score %d (parking %d, time %d, "
                      "lives %d), %d star%s",
                      level->world(), level->driveIn().c_str(), level->level(), seconds / 60,
                      seconds % 60, scores.total, scores.parking, scores.time, scores.lives,
                      level->stars(), level->stars() == 1 ? "" : "s");
    } else {
        std::snprintf(line, sizeof line,
                      "world %d, %s, level %d: not parked after %02d:%02d, %d crash%s",
                      level->world(), level->driveIn().c_str(), level->level(), seconds / 60,
                      seconds % 60, level->crashes(), level->crashes() == 1 ? "" : "es");
    }
    return line;
}

std::string levelLoadFailure() {
    const std::optional<LevelView> level = LevelView::Running();
    // An empty loadError() means the level opened, so there is nothing to report.
    if (!level || level->loadError().empty()) {
        return {};
    }
    return "world " + std::to_string(level->world()) + ", " + level->driveIn() + ", level " +
           std::to_string(level->level()) + ": cannot open " +
           LevelFace::FilePath(level->world(), level->level()) + ": " + level->loadError();
}
