/*
 * Draws the outlines of level objects as thin coloured quads over the map. The objects are held by
 * reference, so each draw shows their present polygons and the vector must outlive this node. The
 * switch is one value shared by the whole program; draw does not consult it, so it has to be asked
 * before a view is added.
 */
#include "gameplay/CollisionOutlines.h"

#include <cmath>

#include "engine/RenderQueue.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

bool s_enabled = false;

constexpr engine::Color4B kObstacle{235, 64, 52, 230};
constexpr engine::Color4B kLot{60, 220, 90, 230};
constexpr engine::Color4B kCar{255, 220, 40, 230};
constexpr float kHalfLine = 1.f;

// One edge as a thin quad, in the map's space before the world transform.
void pushEdge(engine::RenderQueue& queue, const engine::AffineTransform& toWorld, engine::Vec2 a,
              engine::Vec2 b, engine::Color4B colour) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points give no direction, and dividing by their zero length would yield unusable
    // corners.
    if (length == 0.f) {
        return;
    }
    // The edge's normal, half a line long: from (0,0) to (10,0) it is (0,1), so the corners run
    // (0,-1), (10,-1), (10,1), (0,1).
    const engine::Vec2 n{-dy / length * kHalfLine, dx / length * kHalfLine};
    const engine::Vec2 corners[4] = {a - n, b - n, b + n, a + n};
    engine::Quad quad{nullptr, {}};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 p = toWorld.apply(corners[i]);
        quad.corners[i] = {p.x, p.y, 0.f, 0.f, colour};
    }
    queue.push(quad);
}

}  // namespace

CollisionOutlines::CollisionOutlines(const std::vector<LevelObject>& objects) : objects_(objects) {}

void CollisionOutlines::SetEnabled(bool enabled) {
    s_enabled = enabled;
}

bool CollisionOutlines::IsEnabled() {
    return s_enabled;
}

void CollisionOutlines::draw(engine::RenderQueue& queue,
                             const engine::AffineTransform& nodeToWorld) const {
    // Outlines are kept without the map offset; the sprites they belong to stand with it.
    const engine::Vec2 offset{clsMain::GetMapX(), clsMain::GetMapY()};
    for (const LevelObject& object : objects_) {
        if (object.isCollidable && !object.isParkingLot && !object.isUserCar) {
            continue;
        }
        // The car's flag is tested first and wins over the lot's.
        const engine::Color4B colour =
            object.isUserCar ? kCar : (object.isParkingLot ? kLot : kObstacle);
        const std::vector<Vector>& points = object.polygon.points;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector& a = points[i];
            // The remainder closes the outline: with 4 points, the last edge runs from point 3
            // back to point 0.
            const Vector& b = points[(i + 1) % points.size()];
            pushEdge(queue, nodeToWorld, engine::Vec2{a.x, a.y} + offset,
                     engine::Vec2{b.x, b.y} + offset, colour);
        }
    }
}
