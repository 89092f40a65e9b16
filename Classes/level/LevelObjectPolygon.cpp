#include <cmath>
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

namespace {

// The gap between two spans along one axis (negative when they overlap), truncated and made
// positive: a small overlap counts like a small gap.
int AxisGap(float carAt, float carExtent, float objAt, float objExtent) {
    float g;
    if (carAt >= objAt) {
        g = static_cast<float>((carAt - carExtent / 2.0) - (objAt + objExtent / 2.0));
    } else {
        g = static_cast<float>((objAt - objExtent / 2.0) - (carAt + carExtent / 2.0));
    }
    return std::abs(static_cast<int>(g));
}

}  // namespace

bool LevelObject::isNearCar(engine::Sprite* car) {
    if (car == basic.sprite) {
        return true;
    }
    const engine::Size carSize = car->contentSize();
    const engine::Size size = basic.sprite->contentSize();
    const float near = carSize.width * 0.25f;
    const engine::Vec2 carAt = car->position();
    const engine::Vec2 at = basic.sprite->position();
    const int gx = AxisGap(carAt.x, carSize.width, at.x, size.width);
    if (gx > 0 && static_cast<float>(gx) < near) {
        return true;
    }
    const int gy = AxisGap(carAt.y, carSize.height, at.y, size.height);
    return gy > 0 && static_cast<float>(gy) < near;
}
