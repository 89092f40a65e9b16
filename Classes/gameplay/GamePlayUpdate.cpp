// The per-frame drive: opening glide, controls, parking and crash tests, the crash banner and
// rewind, front wheels, hints, and the once-a-second level clock.
#include <cstdlib>
#include <string>

#include "bridge/NativeBridge.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "gameplay/GamePlay.h"
#include "level/CarModel.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

// Counts recorded positions, not frames: SetPrevPositions adds an entry when the car has moved, so
// a car standing still does not push out the path a crash rewinds along.
constexpr size_t kHistoryLimit = 100;
constexpr int kCrashesToFail = 3;
// A crash is felt as well as heard, where the phone can.
constexpr const char* kCrashVibrationMilliseconds = "80";

// Drops the fraction toward zero, on both sides alike: 4.9 gives 4 and -4.9 gives -4, so a test
// for an absolute value under 5 accepts a gap just short of 5 either way.
int Trunc(float v) {
    return static_cast<int>(v);
}

}  // namespace

// The order matters. Parking clears isPlaying, so the result sequence and the badge slide stand
// before that check and keep running once the drive has stopped. Below it come the opening, then
// input, controls and collisions, then the crash stages, and last the wheels, view and hints,
// which work from the positions this frame has settled.
void GamePlay::updateGame(float dt) {
    ShowHudButtonsAsTheyAct();
    ++levelFrames;
    if (levelCompleted) {
        bool frameEnds = false;
        RunResultSequence(dt, frameEnds);
        if (frameEnds) {
            return;
        }
    }
    if (scoreCountDone && resultBadgeReady) {
        // The sound plays once, as the hidden badge is about to appear. A high score badge was
        // made visible by BuildResultBadge, so it slides in without this sound.
        if (!resultBadge->isVisible()) {
            clsMain::PlayScrollSound();
        }
        resultBadge->setVisible(true);
        resultBadge->setPosition(TweenSpeeed(resultBadge->position().x, resultBadgeTarget.x),
                                 resultBadge->position().y);
    }
    if (!isPlaying) {
        return;
    }

    if (clsMain::GetIsStartedGame()) {
        // Holds the change in frame time between two drive frames, not the frame time itself.
        // LoadScore takes it off the elapsed time when it works out the time bonus.
        frameDeltaChange = dt - prevFrameDelta;
        prevFrameDelta = dt;
    } else if (clsMain::GetCurrentDriveIn() == "night") {
        StartDrive();
    } else {
        // By day the map waits one second, then glides toward the opening target; a night drive
        // starts at once, without wait or glide.
        startDelayTimer += dt;
        if (startDelayTimer > 1.0f) {
            const engine::Vec2 carStart = OpeningTarget();
            clsMain::SetMapX(TweenSpeeed(clsMain::GetMapX(), carStart.x));
            clsMain::SetMapY(TweenSpeeed(clsMain::GetMapY(), carStart.y));
            // Within 5 level pixels of the car, so the drive starts in the same frame on
            // every screen: a map unit is the height factor's worth of level pixels.
            const float sh = clsMain::GetCurrentScaleHeight();
            if (std::abs(Trunc((clsMain::GetMapX() - carStart.x) * sh)) < 5 &&
                std::abs(Trunc((clsMain::GetMapY() - carStart.y) * sh)) < 5) {
                StartDrive();
            }
        }
    }

    // Read after StartDrive may have run, so the frame that ends the opening already counts as a
    // drive frame. The keys are recorded before Apply acts on them.
    const bool driving = clsMain::GetIsStartedGame();
    if (driving) {
        ghostRecorder.Keys(drivingInput, driveFrames);
    }
    drivingInput.Apply(*this);
    UpdateControls(dt);
    const bool parked = CheckForCollisions(dt);
    // Stands before the return for a parked car, so the frame that completes the level still
    // advances the ghost.
    if (driving) {
        AdvanceGhost(dt);
    }
    if (parked) {
        KeepViewClear();
        UpdateLotMarker();
        return;
    }
    if (!watchingDrive) {
        UpdateCues(dt);
    }
    UpdateNight(dt);

    // A crash runs through stages here: the banner slides to the middle, rests for a second,
    // slides out, and EndCrash then puts the car back. Each slide ends on an exact float
    // comparison, so TweenSpeeed has to land on its target and not just come near it.
    if (!crashing) {
        SetPrevPositions();
    } else if (crashBannerIn) {
        crashObj->setPosition(TweenSpeeed(crashObj->position().x, crashObjMidPos.x),
                              crashObj->position().y);
        if (crashObj->position().x == crashObjMidPos.x) {
            crashBannerIn = false;
            crashBannerTimer = 0.f;
        }
    } else {
        crashBannerTimer += dt;
        if (crashBannerTimer > 1.0f) {
            // The banner is still exactly in the middle on the first frame of its way out, which
            // keeps the scroll sound to that frame.
            if (crashObj->position().x == crashObjMidPos.x) {
                clsMain::PlayScrollSound();
            }
            crashObj->setPosition(TweenSpeeed(crashObj->position().x, crashObjEndPos.x),
                                  crashObj->position().y);
            if (crashObj->position().x == crashObjEndPos.x) {
                EndCrash(dt);
            }
        }
    }

    UpdateFrontWheels();
    if (!pedalHeld) {
        RollAccel();
    }
    if (!steerHeld) {
        RollSteering();
    }
    KeepViewClear();
    UpdateLotMarker();
    UpdateHints();
}

// Both the glide and the final snap in StartDrive take their target from here, so they agree. A
// stored pausedMapOffset wins over the car's position.
engine::Vec2 GamePlay::OpeningTarget() const {
    return pausedMapOffset.value_or(clsMain::GetCarPos());
}

// Sets the map exactly on its target, since the glide stops up to 5 level pixels short and a night
// drive has not glided at all. It can run more than once in a level: driveBegun tells the first
// start, which begins the ghost, from a later one, which spoils the recording.
void GamePlay::StartDrive() {
    clsMain::SetIsStartedGame(true);
    if (driveBegun) {
        // The drive stood through an opening again: no ghost can follow that.
        ghostRecorder.Spoil();
    }
    const engine::Vec2 carStart = OpeningTarget();
    clsMain::SetMapX(carStart.x);
    clsMain::SetMapY(carStart.y);
    startDelayTimer = 0.f;
    clsMain::PlayEngineStartSound();
    engineStarted = true;
    if (!driveBegun) {
        driveBegun = true;
        BeginGhost();
    }
    if (pedalParkHelpActive && !pedalHelpDone) {
        pedalHelpSprite->setVisible(true);
    }
}

// Returns true when the car has come to rest inside a lot, which ends the loop at once. A crash
// returns false and is reported through crashing. onParkingLot is worked out afresh on each call,
// and SetPrevPositions reads it later in the frame.
bool GamePlay::CheckForCollisions(float dt) {
    onParkingLot = false;
    LevelObject& car = levelObjects[carIndex];
    const int count = static_cast<int>(levelObjects.size());
    for (objectIndex = 0; objectIndex < count; ++objectIndex) {
        LevelObject& object = levelObjects[objectIndex];
        object.UpdateGame(dt);
        // Objects are updated even when the tests are skipped. Because crashing is checked for
        // each object, the first hit switches off the tests for the rest of the loop: touching two
        // objects at once costs one life, and the speed zeroed by a crash cannot pass for parking.
        if (!clsMain::GetIsStartedGame() || crashing || objectIndex == carIndex || watchingDrive) {
            continue;
        }
        if (object.isParkingLot) {
            // Touching the lot is enough to set onParkingLot; completing the level also needs a
            // speed of exactly zero and the car's polygon inside the lot's.
            if (IsIntersect(&car.polygon, &object.polygon)) {
                onParkingLot = true;
            }
            if (car.speed == 0.f) {
                levelCompleted =
                    CarModel::Inside(car.polygon, object.polygon, clsMain::GetCurrentScaleHeight());
                if (levelCompleted) {
                    clsMain::PlaylevelCompleteSound();
                    isPlaying = false;
                    return true;
                }
            }
        } else if (!object.isCollidable && object.isNearCar(car) &&
                   IsIntersect(&car.polygon, &object.polygon)) {
            // Reached by objects whose isCollidable is false; a true flag exempts an object from
            // crashing the car. The isNearCar check comes first, so the polygon test is skipped
            // for objects it rules out.
            crashing = true;
            car.speed = 0.f;
            car.turnRate = 0.f;
            clsMain::PlayCrashSound();
            vibrateJNI(kCrashVibrationMilliseconds);
            ++crashCount;
            crashObjectIndex = objectIndex;
            if (crashCount < 4) {
                crashShadow->setVisible(true);
                crashObj->setVisible(true);
                crashBannerIn = true;
                clsMain::PlayScrollSound();
                ShowCarDamage();
            }
        }
    }
    return false;
}

// There is one damaged image for each crash count from 1 to 3. The new texture is shown through
// the car's present texture rectangle, so the images must share its layout. If the image does not
// load, the car keeps its current look.
void GamePlay::ShowCarDamage() {
    if (crashCount < 1 || crashCount > 3) {
        return;
    }
    engine::Sprite* car = levelObjects[carIndex].basic.sprite;
    const std::string damaged =
        "carTexture/damaged/Model1_Green_" + clsMain::ToString(crashCount) + ".png";
    if (engine::Texture* texture = engine::Director::instance().textures().addImage(damaged)) {
        car->setFrame({texture, car->textureRect()});
    }
}

void GamePlay::EndCrash(float dt) {
    // Must come before crashing is cleared, since SetToPrevPos does nothing unless a crash is on.
    SetToPrevPos();
    crashing = false;
    // Drops up to ten of the newest entries from all four lists but leaves at least one: 60 become
    // 50, and 7 become 1. Another crash soon after then searches back from an older point.
    for (int dropped = 0; dropped < 10 && historyMapX.size() > 1; ++dropped) {
        historyMapX.pop_back();
        historyMapY.pop_back();
        historyCarPos.pop_back();
        historyCarAngle.pop_back();
    }
    crashObj->setVisible(false);
    crashShadow->setVisible(false);
    crashObj->setPosition(crashObjStartPos);
    // Runs after the map and car have been put back, so the objects are updated from the restored
    // values within this same frame.
    for (LevelObject& object : levelObjects) {
        object.UpdateGame(dt);
    }
    // The tests build on each other: one crash hides the right car, two the middle as well, and
    // the third hides the left and fails the level. Clearing isPlaying then stops both the drive
    // and the clock in step3.
    if (crashCount >= 1) {
        lifeCarRight->setVisible(false);
    }
    if (crashCount >= 2) {
        lifeCarMiddle->setVisible(false);
    }
    if (crashCount >= kCrashesToFail) {
        lifeCarLeft->setVisible(false);
        levelFailed = true;
        isPlaying = false;
        levelFailedPanel->setVisible(true);
        clsMain::PlaylevelFailSound();
    }
}

// The four history lists are parallel: one index is one moment, so they must grow and shrink
// together. Frames where the car touches a lot add nothing, nor does a turn that leaves its map
// position unchanged.
void GamePlay::SetPrevPositions() {
    if (crashing || !clsMain::GetIsStartedGame() || onParkingLot) {
        return;
    }
    const LevelObject& car = levelObjects[carIndex];
    if (historyCarPos.empty() || car.mapPos.x != historyCarPos.back().x ||
        car.mapPos.y != historyCarPos.back().y) {
        historyMapX.push_back(clsMain::GetMapX());
        historyMapY.push_back(clsMain::GetMapY());
        historyCarPos.push_back(car.mapPos);
        historyCarAngle.push_back(car.basic.sprite->rotation());
    }
    // A call adds at most one entry, so removing a single oldest one is enough to hold the limit.
    if (historyCarPos.size() > kHistoryLimit) {
        historyMapX.erase(historyMapX.begin());
        historyMapY.erase(historyMapY.begin());
        historyCarPos.erase(historyCarPos.begin());
        historyCarAngle.erase(historyCarAngle.begin());
    }
}

// Walks back along the driven path, not in a straight line, until more than half the car's width
// is covered. With a car 100 wide and 30 entries 8 apart, the seventh step brings the sum to 56,
// past 50, at k = 23, and entry 22 is restored. If the history is too short for that, the oldest
// entry is used.
void GamePlay::SetToPrevPos() {
    if (!crashing || historyCarPos.empty()) {
        return;
    }
    LevelObject& car = levelObjects[carIndex];
    const int n = static_cast<int>(historyCarPos.size());
    const float halfWidth = car.basic.sprite->contentSize().width / 2;
    int restore = 0;
    float travelled = 0.f;
    for (int k = n - 1; k >= 2; --k) {
        travelled += clsMain::GetDistanceBetween(historyCarPos[k], historyCarPos[k - 1]);
        if (travelled > halfWidth) {
            restore = k - 1;
            break;
        }
    }
    clsMain::SetMapX(historyMapX[restore]);
    clsMain::SetMapY(historyMapY[restore]);
    car.basic.sprite->setRotation(historyCarAngle[restore]);
    car.mapPos = historyCarPos[restore];
}

void GamePlay::UpdateFrontWheels() {
    const LevelObject& car = levelObjects[carIndex];
    const engine::Size c = car.basic.sprite->contentSize();
    // Both wheels sit a quarter along the sprite's width, at 0.125 and 0.925 of its height: for a
    // height of 80, at 10 and 74.
    const double x = static_cast<double>(c.width) * 0.25;
    const double y = static_cast<double>(c.height) * 0.125;
    frontWheelLeft->setPosition(static_cast<float>(x), static_cast<float>(y));
    frontWheelRight->setPosition(static_cast<float>(x),
                                 static_cast<float>(y + static_cast<double>(c.height) * 0.8));
    // The factor is 180 divided by pi, turning radians into degrees; the sign is flipped for the
    // sprite's rotation.
    const float turn = -(car.turnRate * 57.29578f);
    frontWheelLeft->setRotation(turn);
    frontWheelRight->setRotation(turn);
}

void GamePlay::UpdateHints() {
    if (pedalParkHelpActive && !pedalHelpDone && pedalHelpSprite->isVisible()) {
        const engine::Size h = pedalHelpSprite->contentSize();
        pedalHelpSprite->setPosition(PedalHintX(h.width * pedalHelpSprite->scaleX()),
                                     visibleOrigin.y + h.height * 0.5f * pedalHelpSprite->scaleY() +
                                         visibleSize.height * 0.42f);
        KeepHintOffLot(*pedalHelpSprite);
    }
    if (pedalParkHelpActive && !parkHelpDone && parkHelpSprite->isVisible()) {
        const LevelObject& lot = levelObjects[parkIndex];
        const engine::Sprite* lotSprite = lot.basic.sprite;
        const engine::Size l = lotSprite->contentSize();
        const engine::Size h = parkHelpSprite->contentSize();
        parkHelpSprite->setPosition(
            lot.mapPos.x + clsMain::GetMapX() - l.width * 0.5f - h.width * 0.5f,
            lotSprite->position().y + l.height * 0.5f + h.height * 0.5f);
        const float carX = levelObjects[carIndex].basic.sprite->position().x;
        // The hint goes for good once the lot is less than a tenth of the visible width to the
        // right of the car, or to its left: on a width of 800, under 80.
        if (lotSprite->position().x - carX < 0.1f * visibleSize.width) {
            parkHelpSprite->setVisible(false);
            parkHelpDone = true;
        }
    }
    if (steerHelpActive && clsMain::GetIsStartedGame() && !steerHelpDone) {
        if (steerHelpSprite->isVisible()) {
            const engine::Size w = steeringWheel->contentSize();
            const engine::Size h = steerHelpSprite->contentSize();
            steerHelpSprite->setPosition(
                SteerHintX(w.width * steeringWheel->scaleX(), h.width * steerHelpSprite->scaleX()),
                steeringWheel->position().y);
        }
        KeepHintOffLot(*steerHelpSprite);
        steerHelpSprite->setVisible(true);
    }
}

// The clock stands still during the opening, while a crash plays out and after the level ends, so
// none of that counts toward the time LoadScore judges.
void GamePlay::step3(float dt) {
    if (!isPlaying || crashing || !clsMain::GetIsStartedGame()) {
        return;
    }
    levelTime += dt;
    // Splits off whole minutes and drops the fraction: 125.6 gives 2 minutes and 5 seconds, and
    // ClockText gets 125.
    const int minutes = Trunc(levelTime / 60);
    const int seconds = Trunc(levelTime) - minutes * 60;
    timeLabel->setString(ClockText(minutes * 60 + seconds, threeStarSeconds));
}
