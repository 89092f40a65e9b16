/*
 * Copies the state of a drive out of a level and back into it. Save and Restore must cover the
 * same fields: a value missing from either would keep what the drive run in between left behind.
 */
#include "gameplay/DriveMoment.h"

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

DriveMoment DriveMoment::Save(const GamePlay& level) {
    // The car with its sprite, the pedal and the wheel must already exist, as they are used
    // unchecked.
    const LevelObject& car = level.levelObjects[level.carIndex];
    DriveMoment m;
    m.carPos = car.mapPos;
    m.carSpritePos = car.basic.sprite->position();
    m.carRotation = car.basic.sprite->rotation();
    // The map offset lives in clsMain, not in the level, so it is saved separately.
    m.mapX = clsMain::GetMapX();
    m.mapY = clsMain::GetMapY();
    m.carPolygon = car.polygon;
    m.pedalY = level.pedal->position().y;
    m.pedalHeld = level.pedalHeld;
    m.steerHeld = level.steerHeld;
    m.pedalTouchId = level.pedalTouchId;
    m.steerTouchId = level.steerTouchId;
    m.steerAngle = level.steerAngle;
    m.steerTouchAngle = level.steerTouchAngle;
    m.wheelRotation = level.steeringWheel->rotation();
    m.steerWheelAngle = level.steerWheelAngle;
    m.pedalVelocity = level.pedalVelocity;
    // The copied touch list still points at the level's own fingers, which does no harm because
    // DrivingInput refills it before each use.
    m.input = level.drivingInput;
    m.speed = car.speed;
    m.turnRate = car.turnRate;
    return m;
}

// The moment itself is not changed, so it can be restored repeatedly.
void DriveMoment::Restore(GamePlay& level) const {
    LevelObject& car = level.levelObjects[level.carIndex];
    car.mapPos = carPos;
    car.basic.sprite->setPosition(carSpritePos);
    car.basic.sprite->setRotation(carRotation);
    clsMain::SetMapX(mapX);
    clsMain::SetMapY(mapY);
    car.polygon = carPolygon;
    // Only the pedal's height was saved; its x stays as it is.
    level.pedal->setPosition(level.pedal->position().x, pedalY);
    level.pedalHeld = pedalHeld;
    level.steerHeld = steerHeld;
    level.pedalTouchId = pedalTouchId;
    level.steerTouchId = steerTouchId;
    level.steerAngle = steerAngle;
    level.steerTouchAngle = steerTouchAngle;
    level.steeringWheel->setRotation(wheelRotation);
    level.steerWheelAngle = steerWheelAngle;
    level.pedalVelocity = pedalVelocity;
    level.drivingInput = input;
    car.speed = speed;
    car.turnRate = turnRate;
}
