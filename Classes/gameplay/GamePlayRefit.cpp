// A running level fitted anew to a frame of another size. The scene's own construction builds
// the map, HUD, controls and panels at the new shape; the drive then goes on where it was: the
// car's place, heading and speed in level pixels, the car where it stood on the screen, the
// clock, the lives, the crash banner, the open panels and the result as far as it has counted.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

bool IsShown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

bool IsEnabled(const engine::MenuItemImage* item) {
    return item == nullptr || item->isEnabled();
}

void SetEnabled(engine::MenuItemImage* item, bool enabled) {
    if (item != nullptr) {
        item->setEnabled(enabled);
    }
}

std::string TextOf(const engine::Label* label) {
    return label != nullptr ? label->string() : std::string();
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr && label->string() != text) {
        label->setString(text);
    }
}

// Where x lies on the way start - mid - end, carried to the same place on another such way.
float AlongBanner(float x, const std::array<float, 3>& from, const std::array<float, 3>& to) {
    const bool firstLeg = x <= from[1];
    const float a = firstLeg ? from[0] : from[1];
    const float b = firstLeg ? from[1] : from[2];
    const float share = b != a ? (x - a) / (b - a) : 1.f;
    return firstLeg ? to[0] + share * (to[1] - to[0]) : to[1] + share * (to[2] - to[1]);
}

// What the player saw of the level, in units that do not depend on the frame.
struct Drive {
    // Map units hold level pixels over the height factor; this many new units per old one.
    float unitChange = 1.f;
    engine::Vec2 carMapPos;
    float carRotation = 0.f;
    // Level pixels a frame, as the pedal sets it on every screen.
    float speed = 0.f;
    float turnRate = 0.f;
    float steerGain = 0.f;
    engine::Vec2 step;
    float carBlink = 0.f;
    float lotBlink = 0.f;
    // The lot never moves: the same point of the level in the old map units and the new.
    engine::Vec2 lotMapPos;
    engine::Vec2 mapOffset;
    // The car's centre as a share of the visible area, as the player saw it.
    engine::Vec2 carOnScreen;
    bool started = false;
    // The car stands where the opening glide keeps it (the view is still on the lot).
    bool openingView = false;
    float pedalShare = 0.f;
    std::array<float, 3> banner{};
    float bannerX = 0.f;
    float badgeX = 0.f;
    float badgeTargetX = 0.f;
};

struct Panels {
    bool pause = false;
    bool failed = false;
    bool rate = false;
    bool promo = false;
    bool complete = false;
    bool help = false;
    bool banner = false;
    bool bannerPicture = false;
    bool pauseEnabled = true;
    bool helpEnabled = true;
    bool badge = false;
    bool badgeShown = false;
    std::array<bool, 3> lives{};
    std::array<bool, 3> hints{};
    std::array<bool, 3> hintsDone{};
    std::array<bool, 6> stars{};
    std::string clock;
    std::array<std::string, 4> scores;
};

}  // namespace

void GamePlay::Refit() {
    if (levelLoadFailed || mapNode == nullptr || carIndex < 0) {
        removeAllChildren();
        BuildScreen();
        return;
    }
    // The map node carries the old factors; the shared metrics already hold the new ones.
    const float oldScaleW = mapNode->scaleX();
    const float oldScaleH = mapNode->scaleY();
    const engine::Vec2 oldOrigin = visibleOrigin;
    const engine::Size oldVisible = visibleSize;

    Drive drive;
    drive.unitChange = oldScaleH / clsMain::GetCurrentScaleHeight();
    const LevelObject& oldCar = levelObjects[carIndex];
    drive.carMapPos = oldCar.mapPos;
    drive.carRotation = oldCar.basic.sprite->rotation();
    drive.speed = oldCar.speed;
    drive.turnRate = oldCar.turnRate;
    drive.steerGain = oldCar.steerGain;
    drive.step = {oldCar.stepX, oldCar.stepY};
    drive.carBlink = oldCar.blinkTimer;
    drive.lotBlink = levelObjects[parkIndex].blinkTimer;
    drive.lotMapPos = levelObjects[parkIndex].mapPos;
    drive.mapOffset = {clsMain::GetMapX(), clsMain::GetMapY()};
    const engine::Vec2 carAt = oldCar.basic.sprite->position();
    drive.carOnScreen = {(carAt.x * oldScaleW - oldOrigin.x) / oldVisible.width,
                         (carAt.y * oldScaleH - oldOrigin.y) / oldVisible.height};
    drive.started = clsMain::GetIsStartedGame();
    drive.openingView = !drive.started && !pausedMapOffset && startDelayTimer <= 1.0f;
    // The knob's push as a share of its travel: a full push moves the car alike on every
    // screen, a share of the scale between its ends does not.
    drive.pedalShare = (pedal->position().y - pedalRestPos.y) / pedalHalfTravel;
    drive.banner = {crashObjStartPos.x, crashObjMidPos.x, crashObjEndPos.x};
    drive.bannerX = crashObj->position().x;
    if (resultBadge != nullptr) {
        drive.badgeX = resultBadge->position().x;
        drive.badgeTargetX = resultBadgeTarget.x;
    }

    Panels panels;
    panels.pause = IsShown(pauseLayer);
    panels.failed = IsShown(levelFailedPanel);
    panels.rate = IsShown(rateUsPanel);
    panels.promo = IsShown(promoPanel);
    panels.complete = IsShown(levelCompletePanel);
    panels.help = IsShown(controlsHelpLayer);
    panels.banner = IsShown(crashShadow);
    panels.bannerPicture = IsShown(crashObj);
    panels.pauseEnabled = IsEnabled(pauseButton);
    panels.helpEnabled = IsEnabled(helpButton);
    panels.badge = resultBadge != nullptr;
    panels.badgeShown = IsShown(resultBadge);
    panels.lives = {IsShown(lifeCarLeft), IsShown(lifeCarMiddle), IsShown(lifeCarRight)};
    panels.hints = {IsShown(pedalHelpSprite), IsShown(parkHelpSprite), IsShown(steerHelpSprite)};
    panels.hintsDone = {pedalHelpDone, parkHelpDone, steerHelpDone};
    const engine::Sprite* stars[6] = {starSprite1,    starSprite2,    starSprite3,
                                      dimStarSprite1, dimStarSprite2, dimStarSprite3};
    for (size_t i = 0; i < panels.stars.size(); ++i) {
        panels.stars[i] = IsShown(stars[i]);
    }
    panels.clock = TextOf(timeLabel);
    panels.scores = {TextOf(scoreLabel1), TextOf(scoreLabel2), TextOf(scoreLabel3),
                     TextOf(scoreTotalLabel)};
    const float oldStartDelay = startDelayTimer;

    // What only some levels or moments make is made again only where it was.
    pedalHelpSprite = parkHelpSprite = steerHelpSprite = nullptr;
    resultBadge = nullptr;
    nightLight = nullptr;
    controlsHelpLayer = nullptr;
    controlsHelpCreated = false;
    ghostCar = nullptr;
    // Fingers now land on other points: the drive can no longer be kept as a ghost.
    ghostRecorder.Spoil();
    removeAllChildren();
    // The objects' outlines are placed with the map at rest, as when the level opens.
    clsMain::SetMapX(0.f);
    clsMain::SetMapY(0.f);
    if (!BuildScreen() || levelLoadFailed) {
        engine::log(engine::LogLevel::Error, "LEVEL", "the level could not be built anew");
        return;
    }

    // The car, in the new map units, and the map moved so that it stands where it stood. The
    // level's objects are placed from the visible area's top-left corner, so the map's origin
    // moves with the shape too: a point keeps its place relative to the lot.
    LevelObject& car = levelObjects[carIndex];
    const float k = drive.unitChange;
    const engine::Vec2 lot = levelObjects[parkIndex].mapPos;
    const auto onNewMap = [&](engine::Vec2 p) { return lot + (p - drive.lotMapPos) * k; };
    car.mapPos = onNewMap(drive.carMapPos);
    car.speed = drive.speed;
    car.turnRate = drive.turnRate;
    car.steerGain = drive.steerGain;
    car.stepX = drive.step.x * k;
    car.stepY = drive.step.y * k;
    car.blinkTimer = drive.carBlink;
    car.basic.sprite->setRotation(drive.carRotation);
    levelObjects[parkIndex].blinkTimer = drive.lotBlink;
    ShowCarDamage();

    clsMain::SetIsStartedGame(drive.started);
    startDelayTimer = oldStartDelay;
    if (!drive.openingView) {
        const float sw = clsMain::GetCurrentScaleWidth();
        const float sh = clsMain::GetCurrentScaleHeight();
        const engine::Vec2 onScreen{visibleOrigin.x + drive.carOnScreen.x * visibleSize.width,
                                    visibleOrigin.y + drive.carOnScreen.y * visibleSize.height};
        const engine::Vec2 offset{onScreen.x / sw - car.mapPos.x, onScreen.y / sh - car.mapPos.y};
        const engine::Vec2 shift = offset - drive.mapOffset * k;
        clsMain::SetMapX(offset.x);
        clsMain::SetMapY(offset.y);
        for (size_t i = 0; i < historyMapX.size(); ++i) {
            historyMapX[i] = historyMapX[i] * k + shift.x;
            historyMapY[i] = historyMapY[i] * k + shift.y;
        }
        if (pausedMapOffset) {
            pausedMapOffset = *pausedMapOffset * k + shift;
        }
    }
    for (engine::Vec2& at : historyCarPos) {
        at = onNewMap(at);
    }
    for (GhostPose& pose : ghostTrack) {
        pose.mapPos = onNewMap(pose.mapPos);
    }
    ghostStart.mapPos = onNewMap(ghostStart.mapPos);
    const engine::Vec2 mapOffset{clsMain::GetMapX(), clsMain::GetMapY()};
    for (size_t i = 0; i < levelObjects.size(); ++i) {
        if (static_cast<int>(i) != carIndex) {
            levelObjects[i].UpdateGame(0.f);
        }
    }
    car.basic.sprite->setPosition(car.mapPos + mapOffset);
    car.UpdatePolygon();
    UpdateNight(0.f);
    BuildGhostCar();
    if (watchingDrive) {
        BeginWatch();
    }

    // The controls stand as they were. A finger on the screen has to take hold again, as its
    // place means another point now; the held keys' own fingers keep their grip, as they
    // move by steps and turns that mean the same on every screen.
    pedal->setPosition(pedalRestPos.x, pedalRestPos.y + drive.pedalShare * pedalHalfTravel);
    steeringWheel->setRotation(steerRestRotation + steerAngle);
    if (!drivingInput.Grips(pedalTouchId)) {
        pedalHeld = false;
        pedalTouchId = -1;
    }
    if (!drivingInput.Grips(steerTouchId)) {
        steerHeld = false;
        steerTouchId = -1;
        steerTouchAngle = -1000.f;
    }

    SetShown(pauseLayer, panels.pause);
    SetShown(levelFailedPanel, panels.failed);
    SetShown(rateUsPanel, panels.rate);
    SetShown(promoPanel, panels.promo);
    SetShown(levelCompletePanel, panels.complete);
    SetEnabled(pauseButton, panels.pauseEnabled);
    SetEnabled(helpButton, panels.helpEnabled);
    if (panels.help) {
        ShowControlsHelp();
    }
    SetShown(crashShadow, panels.banner);
    SetShown(crashObj, panels.bannerPicture);
    crashObj->setPosition(AlongBanner(drive.bannerX, drive.banner,
                                      {crashObjStartPos.x, crashObjMidPos.x, crashObjEndPos.x}),
                          crashObj->position().y);
    SetShown(lifeCarLeft, panels.lives[0]);
    SetShown(lifeCarMiddle, panels.lives[1]);
    SetShown(lifeCarRight, panels.lives[2]);
    SetShown(pedalHelpSprite, panels.hints[0]);
    SetShown(parkHelpSprite, panels.hints[1]);
    SetShown(steerHelpSprite, panels.hints[2]);
    pedalHelpDone = panels.hintsDone[0];
    parkHelpDone = panels.hintsDone[1];
    steerHelpDone = panels.hintsDone[2];
    engine::Sprite* newStars[6] = {starSprite1,    starSprite2,    starSprite3,
                                   dimStarSprite1, dimStarSprite2, dimStarSprite3};
    for (size_t i = 0; i < panels.stars.size(); ++i) {
        SetShown(newStars[i], panels.stars[i]);
    }
    SetText(timeLabel, panels.clock);
    SetText(scoreLabel1, panels.scores[0]);
    SetText(scoreLabel2, panels.scores[1]);
    SetText(scoreLabel3, panels.scores[2]);
    SetText(scoreTotalLabel, panels.scores[3]);
    if (panels.badge) {
        BuildResultBadge();
        // Waiting off the screen it starts from its new waiting place; on its way in or there,
        // it keeps its share of the way to the middle.
        if (panels.badgeShown) {
            const float share = (drive.badgeX - drive.badgeTargetX) / oldVisible.width;
            resultBadge->setPosition(resultBadgeTarget.x + share * visibleSize.width,
                                     resultBadge->position().y);
            resultBadge->setVisible(true);
        }
    }
}
