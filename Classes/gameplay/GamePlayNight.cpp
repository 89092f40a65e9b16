// Night driving: one dark overlay with a clear patch that follows the car and turns with it.
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

constexpr int kNightOverlayZ = 10;

}  // namespace

// Darkness grows linearly with the level: level 1 gives 0.855, so 218 of 255, and level 20 gives
// 0.95, so 242; the fraction is cut off.
uint8_t GamePlay::NightOpacity(int level) {
    const float darkness = 0.85f + (0.95f - 0.85f) * (static_cast<float>(level) / 20.f);
    return static_cast<uint8_t>(static_cast<unsigned>(darkness * 255.f));
}

// Needs mapNode and the placed car sprite, so LoadLevel calls it only after both are set.
void GamePlay::LoadNight() {
    if (clsMain::GetCurrentDriveIn() != "night") {
        return;
    }
    const engine::Sprite* car = levelObjects[carIndex].basic.sprite;
    auto overlay = engine::Sprite::create("nightLight.png");
    overlay->setPosition(car->position());
    // UpdateNight repeats this half turn; if the two differed, the patch would swing round on the
    // first update.
    overlay->setRotation(car->rotation() + 180.f);
    overlay->setOpacity(NightOpacity(clsMain::GetCurrentLevel()));
    nightLight = mapNode->addChild(std::move(overlay), kNightOverlayZ);
    AddLotGlow();
}

void GamePlay::UpdateNight(float) {
    // A refused level never reaches LoadNight, so night alone does not guarantee an overlay.
    if (clsMain::GetCurrentDriveIn() != "night" || !nightLight) {
        return;
    }
    const engine::Sprite* car = levelObjects[carIndex].basic.sprite;
    nightLight->setPosition(car->position());
    nightLight->setRotation(car->rotation() + 180.f);
    UpdateLotGlow();
}
