#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "geometry/PolygonObj.h"
#include "geometry/Vector.h"
#include "level/objLevel.h"
#include "level/quBoBasicObject.h"
#include "services/objDefn.h"

namespace engine {
class Sprite;
}

// One live object of the running level: obstacle, drive-over surface, background, overlay,
// the parking lot or the player's car. Its sprite stands at mapPos plus the map offset.
class LevelObject {
public:
    // Builds the object from its placement and its type's definition and hands its sprite to
    // the caller (the loader adds it to the map); basic.sprite keeps pointing at it.
    std::unique_ptr<engine::Sprite> InitializeObj(objLevel level);
    void SetDrawOrder();
    // The sprite's centre from the top-left corner of its rotated bounding box.
    engine::Vec2 getNewPosition(engine::Vec2 corner);
    void LoadUserCar();
    // Parking lot blink, placement, and for the car: motion, light blink and map follow.
    void UpdateGame(float dt);
    // The outline in map coordinates, turned with the sprite.
    void UpdatePolygon();
    Vector GetPolygonCenter();
    // Cheap pre-test before the exact polygon test: the bounds of the two turned outlines lie
    // within a quarter of the car's width of each other. Never false for outlines that meet.
    bool isNearCar(const LevelObject& car) const;

    int drawOrder = 0;
    Vector polygonCenter{0.f, 0.f};
    engine::Sprite* carLight = nullptr;
    float blinkTimer = 0.f;
    objLevel record;
    std::vector<engine::Vec2> outline;
    PolygonObj polygon;
    float scrollMarginX = 0.f;
    float scrollMarginY = 0.f;
    // The type's definition in the catalogue, which outlives every level.
    const objDefn* defn = nullptr;
    quBoBasicObject basic;
    engine::Vec2 mapPos;
    bool isUserCar = false;
    bool isCollidable = false;
    bool isParkingLot = false;
    float speed = 0.f;
    float steerGain = 0.f;
    float turnRate = 0.f;
    float stepX = 0.f;
    float stepY = 0.f;
};
