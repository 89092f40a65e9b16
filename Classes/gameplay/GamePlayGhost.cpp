// The ghost of the best drive: kept when a drive parks with a new best score, driven beside the
// player's car on the next play of the level, and the pack's proven drives watched the same way.
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GhostDrive.h"
#include "level/LevelObject.h"
#include "services/GhostStore.h"
#include "services/ScreenName.h"
#include "services/clsMain.h"

namespace {

// See-through, and cooler than any car of the pack, so that it never reads as the player's.
constexpr uint8_t kGhostOpacity = 110;
constexpr engine::Color3B kGhostTint{150, 200, 255};
// A watched drive stands parked this long before the level selection comes back.
constexpr float kWatchEndSeconds = 2.f;

std::string PackDriveName(int world, int level, const std::string& driveIn) {
    return "solutions/" + std::to_string(world) + "-" + std::to_string(level) + "-" + driveIn +
           ".script";
}

}  // namespace

bool GamePlay::TakeWatchRequest() {
    const bool watch = clsMain::GetWatchRequested();
    clsMain::SetWatchRequested(false);
    return watch;
}

void GamePlay::BeginWatch() {
    for (engine::Node* control :
         {static_cast<engine::Node*>(pedalBase), static_cast<engine::Node*>(pedal),
          static_cast<engine::Node*>(steeringWheel)}) {
        if (control != nullptr) {
            control->setVisible(false);
        }
    }
    for (engine::Sprite* hint : {pedalHelpSprite, parkHelpSprite, steerHelpSprite}) {
        if (hint != nullptr) {
            hint->setVisible(false);
        }
    }
    pedalParkHelpActive = steerHelpActive = false;
    if (carIndex >= 0) {
        // The car stays where the ghost is, unseen, so the view and the night follow the ghost.
        levelObjects[carIndex].basic.sprite->setVisible(false);
    }
}

void GamePlay::BeginGhost() {
    ghostTrack.clear();
    ghostFrame = 0;
    const int world = clsMain::GetCurrentWorld();
    const int level = clsMain::GetCurrentLevel();
    const std::string driveIn = clsMain::GetCurrentDriveIn();
    if (!watchingDrive) {
        ghostRecorder.Begin();
    }
    std::optional<std::string> text;
    uint64_t startFrame = 0;
    if (watchingDrive) {
        text =
            engine::FileUtils::instance().readBesideResources(PackDriveName(world, level, driveIn));
        if (text && text->size() > GhostStore::kMaxBytes) {
            text.reset();
        }
        // The pack's drives count frames as the program does, from the loading screen's first,
        // two frames before the level's first update.
        startFrame = levelFrames + 1;
    } else if (GhostStore::IsShown()) {
        text = GhostStore::Kept(world, driveIn, level);
    }
    if (!text) {
        return;
    }
    std::string error;
    const std::optional<std::vector<ScriptEvent>> events =
        GhostDrive::Read(*text, startFrame, error);
    if (!events) {
        engine::log(engine::LogLevel::Warning, "GHOST", "drive not shown: " + error);
        return;
    }
    const LevelObject& car = levelObjects[carIndex];
    ghostStart = {car.mapPos, car.basic.sprite->rotation(), 0.f, 0.f};
    ghostTrack = GhostDrive::Run(*this, *events);
    if (ghostTrack.empty()) {
        engine::log(engine::LogLevel::Warning, "GHOST",
                    "drive not shown: it does not park here at this screen shape and hand");
        return;
    }
    BuildGhostCar();
}

void GamePlay::BuildGhostCar() {
    ghostCar = nullptr;
    if (ghostTrack.empty() || carIndex < 0 || mapNode == nullptr) {
        return;
    }
    const LevelObject& car = levelObjects[carIndex];
    const engine::Sprite* real = car.basic.sprite;
    auto ghost = engine::Sprite::createWithTexture(real->texture(), real->textureRect());
    ghost->setScale(real->scaleX(), real->scaleY());
    ghost->setAnchorPoint(real->anchorPoint());
    ghost->setFlipX(real->isFlipX());
    ghost->setOpacity(kGhostOpacity);
    ghost->setColor(kGhostTint);
    // One step under the car: over everything the car is drawn over, under the car itself.
    ghostCar = mapNode->addChild(std::move(ghost), car.drawOrder - 1);
    PlaceGhost();
}

void GamePlay::PlaceGhost() {
    if (ghostCar == nullptr || ghostTrack.empty()) {
        return;
    }
    // After n frames of its drive the ghost stands where the nth left it.
    const GhostPose& pose = ghostFrame == 0 ? ghostStart : ghostTrack[ghostFrame - 1];
    // Where the car's own picture was placed this frame, so both stand on the same map.
    const LevelObject& car = levelObjects[carIndex];
    const engine::Vec2 offset = car.basic.sprite->position() - car.mapPos;
    ghostCar->setPosition(pose.mapPos + offset);
    ghostCar->setRotation(pose.rotation);
}

void GamePlay::AdvanceGhost(float dt) {
    ++driveFrames;
    if (ghostFrame < ghostTrack.size()) {
        ++ghostFrame;
    }
    PlaceGhost();
    if (watchingDrive && ghostFrame >= ghostTrack.size()) {
        watchEndTimer += dt;
        if (watchEndTimer > kWatchEndSeconds && isPlaying) {
            isPlaying = false;
            clsMain::SetIsStartedGame(false);
            clsMain::SetIsInGamePlay(false);
            clsMain::SetBGMusic();
            clsMain::StopAllEffects();
            FadeToScreen(ScreenName::LevelSelection, 1.f);
        }
    }
}

void GamePlay::WatchedControls() {
    LevelObject& car = levelObjects[carIndex];
    const bool driving = clsMain::GetIsStartedGame() && ghostFrame < ghostTrack.size();
    car.speed = driving ? ghostTrack[ghostFrame].speed : 0.f;
    car.turnRate = driving ? ghostTrack[ghostFrame].turnRate : 0.f;
}

void GamePlay::RecordFingers(ScriptEvent::Kind kind, const engine::TouchList& touches) {
    if (!ghostRecorder.Recording() || ghostRunAhead || !clsMain::GetIsStartedGame()) {
        return;
    }
    if (kind == ScriptEvent::Kind::Cancel) {
        // A cancel lets go of both controls, whichever finger it names.
        if ((pedalHeld || steerHeld) && !touches.empty()) {
            ghostRecorder.Finger(kind, *touches.front(), driveFrames);
        }
        return;
    }
    for (const engine::Touch* touch : touches) {
        const bool holds =
            (pedalHeld && touch->id == pedalTouchId) || (steerHeld && touch->id == steerTouchId);
        // The held keys' own fingers are kept as the keys.
        if (holds && !DrivingInput::IsOwnFinger(touch->id)) {
            ghostRecorder.Finger(kind, *touch, driveFrames);
        }
    }
}

void GamePlay::KeepGhostDrive(bool newBest) {
    if (newBest && ghostRecorder.Recording() && crashCount == 0 && !watchingDrive) {
        GhostStore::Keep(clsMain::GetCurrentWorld(), clsMain::GetCurrentDriveIn(),
                         clsMain::GetCurrentLevel(), GhostDrive::Write(ghostRecorder.Events()));
    }
    ghostRecorder.Spoil();
}
