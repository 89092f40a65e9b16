#include <cmath>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "level/CarModel.h"
#include "level/LevelObject.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

constexpr float kBlinkHalf = 0.25f;
constexpr float kBlinkCycle = 0.5f;
constexpr engine::Color3B kLotDim{155, 155, 155};

// One half-second cycle: on for the first quarter, off for the second; exactly at the
// quarter the state stays as it was.
template <class Show>
void Blink(float& timer, float dt, Show show) {
    timer += dt;
    if (timer < kBlinkHalf) {
        show(true);
    } else if (timer > kBlinkHalf) {
        show(false);
    }
    if (timer > kBlinkCycle) {
        timer = 0.f;
    }
}

}  // namespace

void LevelObject::UpdateGame(float dt) {
    engine::Sprite* sprite = basic.sprite;
    if (isParkingLot) {
        Blink(blinkTimer, dt,
              [sprite](bool lit) { sprite->setColor(lit ? engine::colors::white : kLotDim); });
    }
    const engine::Vec2 offset(clsMain::GetMapX(), clsMain::GetMapY());
    if (!isUserCar) {
        sprite->setPosition(mapPos + offset);
        return;
    }

    if (clsMain::GetIsStartedGame() && carLight != nullptr) {
        engine::Sprite* light = carLight;
        Blink(blinkTimer, dt, [light](bool lit) { light->setVisible(lit); });
    }
    // One map unit is a level pixel over the height factor on both axes, so the step takes the
    // same factor on both: the car then moves along the way its sprite points and covers the
    // same stretch of the level on every screen shape.
    const engine::Vec2 step =
        CarModel::Step(sprite->rotation(), speed, clsMain::GetCurrentScaleHeight());
    stepX = step.x;
    stepY = step.y;
    mapPos = mapPos + step;
    sprite->setRotation(CarModel::Turned(sprite->rotation(), speed, turnRate));
    clsMain::PlayCarMovingSound(speed);
    sprite->setPosition(mapPos + offset);
    // The outline takes the car where it now is, before the map follows: placed after a
    // scroll it would run one step ahead, in frames that differ with the screen's size.
    UpdatePolygon();

    // The map follows when the car nears an edge of the visible area; the shifted offset shows
    // from the next placement on. The car's map position is taken to design units (the map
    // node is scaled by the map's scale) before it is held against the margins.
    const engine::Vec2 at = sprite->position();
    const float x = at.x * clsMain::GetMapScale();
    const float y = at.y * clsMain::GetMapScale();
    const engine::Rect shown = VisibleRect::getVisibleRect();
    if (x < shown.minX() + scrollMarginX) {
        clsMain::SetMapX(clsMain::GetMapX() - stepX);
    }
    if (x > shown.maxX() - scrollMarginX) {
        clsMain::SetMapX(clsMain::GetMapX() - stepX);
    }
    if (y < shown.minY() + scrollMarginY) {
        clsMain::SetMapY(clsMain::GetMapY() - stepY);
    }
    if (y > shown.maxY() - scrollMarginY) {
        clsMain::SetMapY(clsMain::GetMapY() - stepY);
    }
}
