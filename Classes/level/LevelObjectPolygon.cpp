#include <cstdlib>

#include "engine/Sprite.h"
#include "level/CarModel.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

void LevelObject::UpdatePolygon() {
    const engine::Sprite* sprite = basic.sprite;
    const engine::Vec2 at = sprite->position();
    // The unrotated top-left corner of the sprite; outline points are relative to it, y up.
    // Half the type's size in level pixels, over the height scale: the sprite's content size
    // is cut to whole points and would shift the outline with the screen.
    const float scale = clsMain::GetCurrentScaleHeight();
    const engine::Vec2 corner(static_cast<float>(at.x - basic.width * 0.5 / scale),
                              static_cast<float>(at.y + basic.height * 0.5 / scale));
    const engine::Vec2 centre = CarModel::PlaceOutline(
        outline, std::strtod(defn->x.c_str(), nullptr), std::strtod(defn->y.c_str(), nullptr),
        scale, corner, sprite->rotation(), {clsMain::GetMapX(), clsMain::GetMapY()}, polygon);
    if (sprite->rotation() != 0.f && !polygon.points.empty()) {
        polygonCenter = Vector(centre.x, centre.y);
    }
}

Vector LevelObject::GetPolygonCenter() {
    float sumX = 0.f;
    float sumY = 0.f;
    for (const Vector& v : polygon.points) {
        sumX += v.x;
        sumY += v.y;
    }
    const float n = static_cast<float>(polygon.points.size());
    return Vector(sumX / n, sumY / n);
}

bool LevelObject::isNearCar(const LevelObject& car) const {
    if (&car == this) {
        return true;
    }
    // With no outline on either side there is nothing the exact test could find.
    if (car.polygon.points.empty() || polygon.points.empty()) {
        return false;
    }
    // The bounds of both outlines as they are turned: any two outlines that meet have bounds
    // that meet, at every heading and every depth of overlap. The margin only lets more pairs
    // through to the exact test.
    const float margin =
        car.basic.sprite == nullptr ? 0.f : car.basic.sprite->contentSize().width * 0.25f;
    const PolygonObj::Extent c = car.polygon.Bounds();
    const PolygonObj::Extent o = polygon.Bounds();
    return c.left - margin <= o.right && o.left <= c.right + margin && c.bottom - margin <= o.top &&
           o.bottom <= c.top + margin;
}
