#include "gameplay/LevelView.h"

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

std::optional<LevelView::Shown> shownObject(const GamePlay& level, bool LevelObject::*role) {
    if (level.levelLoadFailed) {
        return std::nullopt;
    }
    for (const LevelObject& object : level.levelObjects) {
        if (object.*role && object.basic.sprite != nullptr) {
            const engine::Node& node = *object.basic.sprite;
            return LevelView::Shown{node.worldBox(), node.isVisibleInTree()};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<LevelView> LevelView::Running() {
    const GamePlay* level = GamePlay::Current();
    if (level == nullptr) {
        return std::nullopt;
    }
    return LevelView(*level);
}

int LevelView::world() const {
    return clsMain::GetCurrentWorld();
}

std::string LevelView::driveIn() const {
    return clsMain::GetCurrentDriveIn();
}

int LevelView::level() const {
    return clsMain::GetCurrentLevel();
}

bool LevelView::playing() const {
    return level_->isPlaying && clsMain::GetIsStartedGame();
}

bool LevelView::parked() const {
    return level_->levelCompleted;
}

std::string LevelView::loadError() const {
    return level_->levelLoadFailed ? level_->levelLoadError : std::string();
}

float LevelView::seconds() const {
    return level_->levelTime;
}

int LevelView::crashes() const {
    return level_->crashCount;
}

LevelView::Scores LevelView::scores() const {
    // The total on the panel counts up after its parts; the result is their sum from the start.
    return {level_->score1 + level_->score2 + level_->score3, level_->score1, level_->score2,
            level_->score3};
}

int LevelView::stars() const {
    return level_->starCount;
}

std::optional<LevelView::Shown> LevelView::car() const {
    return shownObject(*level_, &LevelObject::isUserCar);
}

std::optional<LevelView::Shown> LevelView::lot() const {
    return shownObject(*level_, &LevelObject::isParkingLot);
}

bool LevelView::showingLot() const {
    return !level_->levelLoadFailed && !level_->openingViewDone && !clsMain::GetIsStartedGame() &&
           clsMain::GetCurrentDriveIn() != "night" && level_->startDelayTimer <= 1.0f;
}

bool LevelView::carClear() const {
    return !level_->levelLoadFailed && level_->clearArea.Holds(level_->ShownCarOutline());
}

bool LevelView::lotClear() const {
    return !level_->levelLoadFailed && level_->clearArea.Holds(level_->ShownLot());
}
