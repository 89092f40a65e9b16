// The camera's clear area: the opening shows the lot, the glide ends on the car, and the drive
// keeps the car where neither the HUD bar nor the pedal nor the wheel hides it. The camera
// moves the map node's picture only; the map offset that the drive reads stays as it was.
#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/ScreenFit.h"
#include "services/clsMain.h"

namespace {

engine::Rect Shifted(const engine::Rect& r, engine::Vec2 by) {
    return {r.origin.x + by.x, r.origin.y + by.y, r.size.width, r.size.height};
}

// The wheel turns under the finger: it covers the square of its size whatever its turn.
engine::Rect WheelSquare(const engine::Sprite& wheel) {
    const engine::Size s = wheel.contentSize();
    const float side = std::max(s.width, s.height) * std::abs(wheel.scaleX());
    const engine::Vec2 at = wheel.position();
    return {at.x - side * 0.5f, at.y - side * 0.5f, side, side};
}

// A hint breathes up to a tenth bigger about its centre.
constexpr float kPulseGrowth = 1.1f;

engine::Rect Grown(const engine::Rect& r, float factor) {
    const float dw = r.size.width * (factor - 1.f) * 0.5f;
    const float dh = r.size.height * (factor - 1.f) * 0.5f;
    return {r.origin.x - dw, r.origin.y - dh, r.size.width + 2.f * dw, r.size.height + 2.f * dh};
}

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

void GamePlay::BuildClearArea() {
    clearArea = ClearArea(VisibleRoom(0.f));
    if (hudBar == nullptr || pedal == nullptr || pedalBase == nullptr || steeringWheel == nullptr) {
        return;
    }
    engine::Rect hud = WorldRect(*hudBar);
    const engine::Node* parts[] = {
        helpButton, pauseButton, levelLabel != nullptr ? levelLabel->parent() : nullptr,
        timeLabel != nullptr ? timeLabel->parent() : nullptr,
        lifeCarMiddle != nullptr ? lifeCarMiddle->parent()->parent() : nullptr};
    for (const engine::Node* part : parts) {
        if (part != nullptr) {
            hud = UnionOf(hud, WorldRect(*part));
        }
    }
    clearArea.Cover(hud);
    // The knob slides half its travel above and below its rest.
    const engine::Rect knob = WorldRect(*pedal);
    const engine::Vec2 rest = pedal->position();
    engine::Rect pedalArea = UnionOf(WorldRect(*pedalBase), knob);
    pedalArea = UnionOf(pedalArea, Shifted(knob, {0.f, pedalRestPos.y - rest.y + pedalHalfTravel}));
    pedalArea = UnionOf(pedalArea, Shifted(knob, {0.f, pedalRestPos.y - rest.y - pedalHalfTravel}));
    clearArea.Cover(pedalArea);
    clearArea.Cover(WheelSquare(*steeringWheel));
}

engine::Rect GamePlay::ShownCarOutline() const {
    const LevelObject& car = levelObjects[carIndex];
    if (car.polygon.points.empty() || mapNode == nullptr) {
        return WorldRect(*car.basic.sprite);
    }
    // The outline is held without the map offset; the sprites stand at map position + offset.
    const engine::Vec2 offset(clsMain::GetMapX(), clsMain::GetMapY());
    float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
    bool first = true;
    for (const Vector& p : car.polygon.points) {
        const engine::Vec2 at = mapNode->convertToWorldSpace({p.x + offset.x, p.y + offset.y});
        left = first ? at.x : std::min(left, at.x);
        right = first ? at.x : std::max(right, at.x);
        bottom = first ? at.y : std::min(bottom, at.y);
        top = first ? at.y : std::max(top, at.y);
        first = false;
    }
    return {left, bottom, right - left, top - bottom};
}

engine::Rect GamePlay::ShownLot() const {
    return WorldRect(*levelObjects[parkIndex].basic.sprite);
}

void GamePlay::AimOpeningView() {
    if (mapNode == nullptr) {
        return;
    }
    // Where the car will show once the glide has reached it: the map node is scaled, so a move
    // of the map offset moves the picture by the node's scale.
    openingFrom = {clsMain::GetMapX(), clsMain::GetMapY()};
    const engine::Vec2 glide = OpeningTarget() - openingFrom;
    const engine::Rect carAtGlideEnd =
        Shifted(ShownCarOutline(), {glide.x * mapNode->scaleX(), glide.y * mapNode->scaleY()});
    openingCarShift = clearArea.LeastShift(carAtGlideEnd);
    if (clsMain::GetCurrentDriveIn() == "night") {
        openingLotShift = openingCarShift;
    } else {
        // The lot view shows the lot whole; the car, where it shows too, not under a control.
        const ClearArea::Kept kept[] = {{ShownLot(), true}, {ShownCarOutline(), false}};
        openingLotShift = clearArea.LeastShift(kept, 2);
    }
    openingViewDone = false;
    mapNode->setPosition(openingLotShift);
    UpdateLotMarker();
}

void GamePlay::KeepViewClear() {
    if (mapNode == nullptr) {
        return;
    }
    if (!openingViewDone) {
        // The picture moves from the lot's clear place to the car's as the glide goes.
        const engine::Vec2 target = OpeningTarget();
        const engine::Vec2 now(clsMain::GetMapX(), clsMain::GetMapY());
        const float whole = std::hypot(target.x - openingFrom.x, target.y - openingFrom.y);
        const float left = std::hypot(target.x - now.x, target.y - now.y);
        const float gone = whole > 0.f ? std::clamp(1.f - left / whole, 0.f, 1.f) : 1.f;
        mapNode->setPosition(Lerp(openingLotShift, openingCarShift, gone));
        openingViewDone = clsMain::GetIsStartedGame();
        if (!openingViewDone) {
            // On its way in, the car may be off the screen but never under a control.
            const ClearArea::Kept car{ShownCarOutline(), false};
            mapNode->setPosition(mapNode->position() + clearArea.LeastShift(&car, 1));
            return;
        }
    }
    // During the drive the picture follows the car only as far as it must to keep it clear.
    const engine::Vec2 move = clearArea.LeastShift(ShownCarOutline());
    if (move.x != 0.f || move.y != 0.f) {
        mapNode->setPosition(mapNode->position() + move);
    }
}

void GamePlay::KeepHintOffLot(engine::Sprite& hint) const {
    // The hint stays at its written place unless it would cover the lot; then it moves the
    // least that shows the lot, keeping off the HUD bar too.
    ClearArea free(VisibleRoom(0.f));
    free.Cover(ShownLot());
    if (hudBar != nullptr) {
        free.Cover(WorldRect(*hudBar));
    }
    const engine::Vec2 move = free.LeastShift(Grown(WorldRect(hint), kPulseGrowth));
    if (move.x != 0.f || move.y != 0.f) {
        hint.setPosition(hint.position() + move);
    }
}
