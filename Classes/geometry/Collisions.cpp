/*
 * Looks for an axis that separates two convex polygons. The reference overloads forward to the
 * pointer ones, which project both vertex lists on the normal of one edge after another and stop
 * at the first gap. Edges must match the points beforehand, as they alone supply the axes.
 */
#include "geometry/Collisions.h"

bool Collisions::IsIntersect(const PolygonObj& a, const PolygonObj& b) {
    return IsIntersect(&a, &b);
}

engine::Vec2 Collisions::ProjectPolygon(Vector axis, const PolygonObj& polygon) {
    return ProjectPolygon(&axis, &polygon);
}

float Collisions::IntervalDistance(float minA, float maxA, float minB, float maxB) {
    // Intervals 0..4 and 6..9 give 6 - 4 = 2, a gap; 0..4 and 3..9 give 3 - 4 = -1, an overlap.
    return minA < minB ? minB - maxA : minA - maxB;
}

bool Collisions::IsIntersect(const PolygonObj* a, const PolygonObj* b) {
    const std::size_t countA = a->edges.size();
    const std::size_t countB = b->edges.size();
    for (std::size_t i = 0; i < countA + countB; ++i) {
        // One index runs through both lists: with 4 and 3 edges, i = 5 picks edge 1 of b.
        const Vector& edge = i < countA ? a->edges[i] : b->edges[i - countA];
        Vector axis(-edge.y, edge.x);
        axis.Normalize();
        const engine::Vec2 intervalA = ProjectPolygon(&axis, a);
        const engine::Vec2 intervalB = ProjectPolygon(&axis, b);
        // Touching intervals (distance 0) do not separate; a NaN axis never does.
        if (IntervalDistance(intervalA.x, intervalA.y, intervalB.x, intervalB.y) > 0) {
            return false;
        }
    }
    return true;
}

engine::Vec2 Collisions::ProjectPolygon(const Vector* axis, const PolygonObj* polygon) {
    if (polygon->points.empty()) {
        return engine::Vec2(0.f, 0.f);
    }
    Vector direction = *axis;
    float min = direction.DotProduct(polygon->points[0]);
    float max = min;
    for (Vector vertex : polygon->points) {
        const float d = vertex.DotProduct(direction);
        if (d < min) {
            min = d;
        } else if (d > max) {
            max = d;
        }
    }
    return engine::Vec2(min, max);
}
