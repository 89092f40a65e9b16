// Finding the lot: while it is not wholly on the screen an arrow at the screen's edge, clear of
// the HUD and the controls, points to it; by night a dim copy of its picture shows through the
// darkness.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/ScreenFit.h"
#include "services/clsMain.h"

namespace {

constexpr const char* kMarkerImage = "lotMarker.png";
// Above the night overlay, which stands at z 10 in the map.
constexpr int kLotGlowZ = 11;
constexpr uint8_t kLotGlowOpacity = 110;
// Design units kept between the arrow and the screen's edge.
constexpr float kMarkerMargin = 6.f;
constexpr float kDegreesPerRadian = 57.29578f;

engine::Vec2 CentreOf(const engine::Rect& r) {
    return {(r.minX() + r.maxX()) * 0.5f, (r.minY() + r.maxY()) * 0.5f};
}

}  // namespace

void GamePlay::BuildLotMarker() {
    auto marker = engine::Sprite::create(kMarkerImage);
    // One scale on both axes keeps the arrow's proportions; it turns, so its box is a square.
    const float scale = clsMain::GetPictureScale();
    marker->setScale(scale, scale);
    marker->setVisible(false);
    lotMarker = addChild(std::move(marker));
}

void GamePlay::UpdateLotMarker() {
    if (lotMarker == nullptr || mapNode == nullptr) {
        return;
    }
    const engine::Rect lot = ShownLot();
    const engine::Rect screen = VisibleRoom(0.f);
    const bool wholly = lot.minX() >= screen.minX() && lot.maxX() <= screen.maxX() &&
                        lot.minY() >= screen.minY() && lot.maxY() <= screen.maxY();
    lotMarker->setVisible(!wholly && !levelCompleted && !levelFailed);
    if (!lotMarker->isVisible()) {
        return;
    }
    // From the middle of the screen towards the lot, as far as the room less the arrow's reach.
    const engine::Size size = lotMarker->contentSize();
    // Half its diagonal: however it turns, the arrow stays within that of its centre.
    const float reach = std::hypot(size.width, size.height) * std::abs(lotMarker->scaleX()) * 0.5f;
    const engine::Rect room = VisibleRoom(kMarkerMargin + reach);
    const engine::Vec2 from = CentreOf(screen);
    const engine::Vec2 to = CentreOf(lot);
    const engine::Vec2 way = to - from;
    float along = std::numeric_limits<float>::max();
    if (way.x > 0.f) {
        along = std::min(along, (room.maxX() - from.x) / way.x);
    } else if (way.x < 0.f) {
        along = std::min(along, (room.minX() - from.x) / way.x);
    }
    if (way.y > 0.f) {
        along = std::min(along, (room.maxY() - from.y) / way.y);
    } else if (way.y < 0.f) {
        along = std::min(along, (room.minY() - from.y) / way.y);
    }
    along = std::clamp(along, 0.f, 1.f);
    engine::Vec2 at{from.x + way.x * along, from.y + way.y * along};
    // Where the edge there is under the HUD bar or a control, or the car is there, the arrow
    // steps aside.
    ClearArea free = clearArea;
    free.Cover(ShownCarOutline());
    const engine::Rect box{at.x - reach, at.y - reach, reach * 2.f, reach * 2.f};
    at = at + free.LeastShift(box);
    lotMarker->setPosition(at);
    // The picture points along +x; rotation is clockwise with y up.
    lotMarker->setRotation(-std::atan2(to.y - at.y, to.x - at.x) * kDegreesPerRadian);
}

void GamePlay::AddLotGlow() {
    const engine::Sprite* lot = levelObjects[parkIndex].basic.sprite;
    auto glow = engine::Sprite::createWithTexture(lot->texture(), lot->textureRect());
    glow->setScale(lot->scaleX(), lot->scaleY());
    glow->setOpacity(kLotGlowOpacity);
    lotGlow = mapNode->addChild(std::move(glow), kLotGlowZ);
    UpdateLotGlow();
}

void GamePlay::UpdateLotGlow() {
    if (lotGlow == nullptr) {
        return;
    }
    const engine::Sprite* lot = levelObjects[parkIndex].basic.sprite;
    lotGlow->setPosition(lot->position());
    lotGlow->setRotation(lot->rotation());
    lotGlow->setColor(lot->color());
    // Drawn over the darkness, the glow would cover the car too: once the car is within a car's
    // length of the lot, the car's own light shows the lot instead.
    const engine::Rect car = ShownCarOutline();
    const float reach = std::max(car.size.width, car.size.height);
    const engine::Rect near = WorldRect(*lot);
    lotGlow->setVisible(car.maxX() + reach < near.minX() || near.maxX() < car.minX() - reach ||
                        car.maxY() + reach < near.minY() || near.maxY() < car.minY() - reach);
}
