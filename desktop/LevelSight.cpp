/*
 * Finds the sprite of the first object in the current level whose role flag is set. The flag is
 * passed as a pointer to member, so the car and the lot share one search; a level that failed to
 * load gives nullptr.
 */
#include "LevelSight.h"

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"

namespace {

const engine::Node* levelObjectSprite(bool LevelObject::*role) {
    const GamePlay* level = GamePlay::Current();
    if (level == nullptr || level->levelLoadFailed) {
        return nullptr;
    }
    for (const LevelObject& object : level->levelObjects) {
        if (object.*role) {
            return object.basic.sprite;
        }
    }
    return nullptr;
}

}  // namespace

const engine::Node* runningLevelCar() {
    return levelObjectSprite(&LevelObject::isUserCar);
}

const engine::Node* runningLevelLot() {
    return levelObjectSprite(&LevelObject::isParkingLot);
}
