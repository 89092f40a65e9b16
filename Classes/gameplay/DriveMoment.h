#pragma once

#include "engine/Geometry.h"
#include "gameplay/DrivingInput.h"
#include "geometry/PolygonObj.h"

class GamePlay;

// What the car's drive depends on between two frames: the car, the map offset, the pedal and
// the wheel with the fingers on them. Taken and put back to run a level's drive ahead from one
// moment, as a ghost's drive or a search for a drive does, and leave the level as it was.
struct DriveMoment {
    engine::Vec2 carPos, carSpritePos;
    float carRotation = 0.f;
    float mapX = 0.f, mapY = 0.f;
    PolygonObj carPolygon;
    float pedalY = 0.f;
    bool pedalHeld = false, steerHeld = false;
    int pedalTouchId = -1, steerTouchId = -1;
    float steerAngle = 0.f, steerTouchAngle = 0.f, wheelRotation = 0.f;
    int steerWheelAngle = 0;
    float pedalVelocity = 0.f;
    DrivingInput input;
    float speed = 0.f, turnRate = 0.f;

    static DriveMoment Save(const GamePlay& level);
    void Restore(GamePlay& level) const;
};
