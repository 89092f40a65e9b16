#pragma once

#include "engine/Geometry.h"
#include "geometry/PolygonObj.h"

// Separating-axis test over the edge normals of two convex polygons whose edges are built.
class Collisions {
public:
    Collisions() {}
    ~Collisions() {}

    // True when the polygons overlap or touch.
    static bool IsIntersect(const PolygonObj& a, const PolygonObj& b);
    // (min, max) of the vertices projected on the axis; (0, 0) for a polygon without points.
    static engine::Vec2 ProjectPolygon(Vector axis, const PolygonObj& polygon);
    // The gap between two intervals, negative when they overlap.
    static float IntervalDistance(float minA, float maxA, float minB, float maxB);

    // The same test without copying the polygons, for the per-frame callers.
    static bool IsIntersect(const PolygonObj* a, const PolygonObj* b);
    static engine::Vec2 ProjectPolygon(const Vector* axis, const PolygonObj* polygon);
};
