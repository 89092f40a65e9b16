/*
 * Answers a host's questions about the running level by reading the level's own fields at the
 * moment of the call. Running() wraps the current GamePlay in a view that holds just a pointer to
 * it, so a view must not be used after that level is gone. World, drive-in and level number, and
 * whether the game has started, come from clsMain instead. Questions about the pictures of the car
 * and the lot go through findObject, which turns a failed load or a missing picture into an empty
 * answer.
 */
#include "gameplay/LevelView.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

LevelView::Shown shownSprite(const engine::Node& node) {
    return {node.worldBox(), node.isVisibleInTree()};
}

// Takes the role as a pointer to a bool member, so one search serves both the car and the lot. The
// first object with the flag set and a sprite wins, and callers may therefore use its sprite
// without a test of their own. The result points into the level's own list and is good only as
// long as that list stays unchanged.
const LevelObject* findObject(const GamePlay& level, bool LevelObject::*role) {
    if (level.levelLoadFailed) {
        return nullptr;
    }
    for (const LevelObject& object : level.levelObjects) {
        if (object.*role && object.basic.sprite != nullptr) {
            return &object;
        }
    }
    return nullptr;
}

std::optional<LevelView::Shown> shownObject(const GamePlay& level, bool LevelObject::*role) {
    const LevelObject* object = findObject(level, role);
    return object != nullptr ? std::optional<LevelView::Shown>(shownSprite(*object->basic.sprite))
                             : std::nullopt;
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

// Stricter than live(): during the opening isPlaying can already be set while the game has not
// started, and then live() is true and this is false.
bool LevelView::playing() const {
    return level_->isPlaying && clsMain::GetIsStartedGame();
}

bool LevelView::live() const {
    return level_->isPlaying;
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

// With parts of 500, 200 and 100 the total is 800 at once, whatever number the panel has reached.
LevelView::Scores LevelView::scores() const {
    // The total on the panel counts up after its parts; the result is their sum from the start.
    return {level_->score1 + level_->score2 + level_->score3, level_->score1, level_->score2,
            level_->score3};
}

int LevelView::stars() const {
    return level_->starCount;
}

bool LevelView::failed() const {
    return level_->levelFailed;
}

bool LevelView::crashing() const {
    return level_->crashing;
}

bool LevelView::pedalHeld() const {
    return level_->pedalHeld;
}

bool LevelView::wheelHeld() const {
    return level_->steerHeld;
}

uint64_t LevelView::frames() const {
    return level_->levelFrames;
}

uint64_t LevelView::driveFrames() const {
    return level_->driveFrames;
}

// The position, speed and turn rate come from the object, but the heading is its sprite's
// rotation, so a car without a sprite has no pose.
std::optional<LevelView::Pose> LevelView::carPose() const {
    const LevelObject* car = findObject(*level_, &LevelObject::isUserCar);
    if (car == nullptr) {
        return std::nullopt;
    }
    return Pose{car->mapPos, car->basic.sprite->rotation(), car->speed, car->turnRate};
}

std::optional<engine::Vec2> LevelView::lotMapPos() const {
    const LevelObject* lot = findObject(*level_, &LevelObject::isParkingLot);
    return lot != nullptr ? std::optional<engine::Vec2>(lot->mapPos) : std::nullopt;
}

// Objects without a sprite are left out, so an index into this list need not match the same index
// in placed().
std::vector<LevelView::Shown> LevelView::objects() const {
    std::vector<Shown> shown;
    if (level_->levelLoadFailed) {
        return shown;
    }
    for (const LevelObject& object : level_->levelObjects) {
        if (object.basic.sprite != nullptr) {
            shown.push_back(shownSprite(*object.basic.sprite));
        }
    }
    return shown;
}

// Hands out the level's own list, not a copy, so the reference must not be kept beyond the level.
const std::vector<LevelObject>& LevelView::placed() const {
    return level_->levelObjects;
}

const LevelObject* LevelView::carObject() const {
    return level_->levelLoadFailed || level_->carIndex < 0
               ? nullptr
               : &level_->levelObjects[static_cast<size_t>(level_->carIndex)];
}

// Goes by the stored index rather than the role flag, and unlike lot() it also returns a lot that
// has no sprite.
const LevelObject* LevelView::lotObject() const {
    return level_->levelLoadFailed || level_->parkIndex < 0 ||
                   static_cast<size_t>(level_->parkIndex) >= level_->levelObjects.size()
               ? nullptr
               : &level_->levelObjects[static_cast<size_t>(level_->parkIndex)];
}

// With rest at y 100 and a half travel of 40, a pedal at y 120 gives 0.5; below rest the share is
// negative.
float LevelView::pedalShare() const {
    if (level_->pedal == nullptr) {
        return 0.f;
    }
    // A travel of zero or less is replaced by 1 to keep the division defined.
    const float travel = level_->pedalHalfTravel > 0.f ? level_->pedalHalfTravel : 1.f;
    return (level_->pedal->position().y - level_->pedalRestPos.y) / travel;
}

float LevelView::wheelDegrees() const {
    return level_->steerAngle;
}

bool LevelView::resultCounted() const {
    return level_->scoreCountDone;
}

const engine::Node* LevelView::part(Part which) const {
    switch (which) {
        case Part::Map:
            return level_->mapNode;
        case Part::Pedal:
            return level_->pedal;
        case Part::Wheel:
            return level_->steeringWheel;
        case Part::PauseButton:
            return level_->pauseButton;
        case Part::HelpButton:
            return level_->helpButton;
        case Part::Clock:
            return level_->timeLabel;
        case Part::LevelLabel:
            return level_->levelLabel;
        case Part::PauseLayer:
            return level_->pauseLayer;
        case Part::ControlsHelp:
            return level_->controlsHelpLayer;
        case Part::FailedPanel:
            return level_->levelFailedPanel;
        case Part::CompletePanel:
            return level_->levelCompletePanel;
        case Part::ResultBadge:
            return level_->resultBadge;
        case Part::NightLight:
            return level_->nightLight;
        case Part::MusicOn:
            return level_->musicOnItem;
        case Part::MusicOff:
            return level_->musicOffItem;
        case Part::EffectsOn:
            return level_->fxOnItem;
        case Part::EffectsOff:
            return level_->fxOffItem;
    }
    // Reached only by a value that is none of the named parts, since each case above returns.
    return nullptr;
}

std::optional<LevelView::Shown> LevelView::car() const {
    return shownObject(*level_, &LevelObject::isUserCar);
}

std::optional<LevelView::Shown> LevelView::lot() const {
    return shownObject(*level_, &LevelObject::isParkingLot);
}

// All conditions must hold together: at night it is false from the start, and otherwise it ends
// once the delay timer passes 1.0, the opening view is done or the game starts.
bool LevelView::showingLot() const {
    return !level_->levelLoadFailed && !level_->openingViewDone && !clsMain::GetIsStartedGame() &&
           clsMain::GetCurrentDriveIn() != "night" && level_->startDelayTimer <= 1.0f;
}

// The load test comes first so that the outline is not asked of a level that failed to load.
bool LevelView::carClear() const {
    return !level_->levelLoadFailed && level_->clearArea.Holds(level_->ShownCarOutline());
}

bool LevelView::lotClear() const {
    return !level_->levelLoadFailed && level_->clearArea.Holds(level_->ShownLot());
}
