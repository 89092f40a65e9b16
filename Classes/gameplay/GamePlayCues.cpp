// Cues before a crash and while parking: the car glows amber when an obstacle comes within a
// few level pixels and beeps, faster as the gap closes; the lot turns green while the car is
// wholly inside and amber while it is partly.
#include <algorithm>
#include <limits>

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/CarModel.h"
#include "level/LevelObject.h"
#include "level/PolygonGap.h"
#include "services/clsMain.h"

namespace {

// Behind the wheels, which sit at -1 under the car's body.
constexpr int kHaloZ = -2;
constexpr float kHaloGrowth = 1.18f;
constexpr engine::Color3B kAmber{255, 176, 32};
constexpr engine::Color3B kGreen{96, 232, 110};
// The blinking lot's dim phase keeps this share of its cue colour.
constexpr float kDimShare = 0.6f;
// Beeps come this often at the threshold and this much more often at a touch.
constexpr float kSlowestBeep = 0.6f;
constexpr float kFastestBeep = 0.12f;

engine::Color3B Dimmed(engine::Color3B c) {
    return {static_cast<uint8_t>(c.r * kDimShare), static_cast<uint8_t>(c.g * kDimShare),
            static_cast<uint8_t>(c.b * kDimShare)};
}

}  // namespace

void GamePlay::BuildCues() {
    engine::Sprite* car = levelObjects[carIndex].basic.sprite;
    auto halo = engine::Sprite::createWithTexture(car->texture(), car->textureRect());
    const engine::Size size = car->contentSize();
    halo->setPosition(size.width * 0.5f, size.height * 0.5f);
    halo->setScale(kHaloGrowth, kHaloGrowth);
    halo->setColor(kAmber);
    halo->setVisible(false);
    nearMissHalo = car->addChild(std::move(halo), kHaloZ);
    nearMissBeepTimer = std::numeric_limits<float>::max();
}

float GamePlay::NearestObstacleGap() const {
    const LevelObject& car = levelObjects[carIndex];
    const PolygonObj::Extent c = car.polygon.Bounds();
    // Level pixels to map units: a map unit is the height factor's worth of level pixels.
    const float reach = kNearMissPixels / clsMain::GetMapScale();
    float gap = std::numeric_limits<float>::max();
    for (const LevelObject& object : levelObjects) {
        if (&object == &car || object.isParkingLot || object.isCollidable ||
            object.polygon.points.empty()) {
            continue;
        }
        const PolygonObj::Extent o = object.polygon.Bounds();
        if (c.left - reach > o.right || o.left > c.right + reach || c.bottom - reach > o.top ||
            o.bottom > c.top + reach) {
            continue;
        }
        gap = std::min(gap, PolygonGap(car.polygon, object.polygon));
    }
    return gap == std::numeric_limits<float>::max() ? gap : gap * clsMain::GetMapScale();
}

void GamePlay::UpdateCues(float dt) {
    if (nearMissHalo == nullptr) {
        return;
    }
    const bool driving = clsMain::GetIsStartedGame() && !crashing && !levelCompleted;
    const float gap = driving ? NearestObstacleGap() : std::numeric_limits<float>::max();
    const bool near = gap < kNearMissPixels;
    nearMissHalo->setVisible(near);
    if (near) {
        const float interval = kFastestBeep + (kSlowestBeep - kFastestBeep) * gap / kNearMissPixels;
        nearMissBeepTimer += dt;
        if (nearMissBeepTimer >= interval) {
            clsMain::PlayNearMissBeep();
            nearMissBeepTimer = 0.f;
        }
    } else {
        // The first beep comes as soon as an obstacle is near.
        nearMissBeepTimer = std::numeric_limits<float>::max();
    }

    const LevelObject& car = levelObjects[carIndex];
    LevelObject& lot = levelObjects[parkIndex];
    if (!driving || !onParkingLot) {
        return;
    }
    const bool wholly = CarModel::Inside(car.polygon, lot.polygon, clsMain::GetMapScale());
    const engine::Color3B cue = wholly ? kGreen : kAmber;
    // The lot's blink stays: its lit phase shows the cue colour, its dim phase a darker one.
    const bool lit = lot.basic.sprite->color() == engine::colors::white;
    lot.basic.sprite->setColor(lit ? cue : Dimmed(cue));
}
