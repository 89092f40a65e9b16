#include "level/CarModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/Collisions.h"
#include "services/clsMain.h"

namespace CarModel {

namespace {

constexpr float kDegToRad = 0.017453292f;

// r x cos often lands a hair below the whole number it stands for (49.9999993 for half of a
// 100 wide object); truncating that would put the object one unit off its corner.
constexpr double kRoundingSlack = 1e-3;

int WholeUnitsFromCorner(double offset) {
    return std::abs(static_cast<int>(offset + (offset >= 0.0 ? kRoundingSlack : -kRoundingSlack)));
}

}  // namespace

engine::Vec2 Step(float rotation, float speed, float unit) {
    const double theta = static_cast<double>(rotation * kDegToRad);
    return {static_cast<float>((speed / unit) * std::cos(theta)),
            static_cast<float>((speed / unit) * -std::sin(theta))};
}

float Turned(float rotation, float speed, float turnRate) {
    return rotation + speed * turnRate;
}

engine::Vec2 CornerToCentre(float rotation, engine::Size size) {
    float a = rotation;
    if (a > 270.f) {
        a = 360.f - a;
    }
    if (a > 90.f && a < 180.f) {
        a = 180.f - a;
    }
    const float halfW = size.width / 2.f;
    const float halfH = size.height / 2.f;
    const float r =
        static_cast<float>(std::sqrt(static_cast<double>(halfH * halfH + halfW * halfW)));
    if (r == 0.f) {
        // An image that could not be loaded has no size: nothing to offset.
        return {0.f, 0.f};
    }
    const float k = static_cast<float>(
        std::acos(static_cast<double>(size.height) / (2.0 * static_cast<double>(r))) *
        57.295780181884766);
    const float toX = (90.f - (a + k)) * kDegToRad;
    const float toY = (a - k) * kDegToRad;
    return {static_cast<float>(WholeUnitsFromCorner(r * std::cos(static_cast<double>(toX)))),
            static_cast<float>(WholeUnitsFromCorner(r * std::cos(static_cast<double>(toY))))};
}

engine::Vec2 PlaceOutline(const std::vector<engine::Vec2>& outline, double left, double top,
                          float scale, engine::Vec2 corner, float rotation, engine::Vec2 shift,
                          PolygonObj& placed) {
    placed.points.clear();
    placed.edges.clear();
    // The outline is laid out and turned in level pixels from the corner, the same numbers on
    // every screen, and only then taken to map units (`scale` level pixels each): the turn
    // keeps whole pixels, and whole map units would change the outline with the screen.
    for (const engine::Vec2& o : outline) {
        placed.points.emplace_back(static_cast<float>(o.x - left),
                                   static_cast<float>(-(o.y - top)));
    }
    engine::Vec2 centre = corner;
    if (rotation != 0.f && !placed.points.empty()) {
        const Vector mean = placed.Center();
        for (Vector& v : placed.points) {
            v = clsMain::Rotate({mean.x, mean.y}, v, -rotation);
        }
        centre = {corner.x + mean.x / scale, corner.y + mean.y / scale};
    }
    for (Vector& v : placed.points) {
        v.x = corner.x + v.x / scale - shift.x;
        v.y = corner.y + v.y / scale - shift.y;
    }
    placed.BuildEdges();
    return centre;
}

bool Touches(const PolygonObj& a, const PolygonObj& b) {
    return Collisions::IsIntersect(&a, &b);
}

bool Inside(const PolygonObj& car, const PolygonObj& lot, float unit) {
    return std::all_of(car.points.begin(), car.points.end(),
                       [&lot, unit](const Vector& v) { return lot.PointInsidePolygon(v, unit); });
}

}  // namespace CarModel
