#pragma once

#include <utility>
#include <vector>

#include "geometry/PolygonObj.h"

// Outlines for the geometry and crash tests, with their edges built as the level loader does.

inline PolygonObj polygonOf(std::vector<Vector> points) {
    PolygonObj polygon;
    polygon.points = std::move(points);
    polygon.BuildEdges();
    return polygon;
}

inline PolygonObj square(float left, float bottom, float side) {
    return polygonOf({{left, bottom},
                      {left + side, bottom},
                      {left + side, bottom + side},
                      {left, bottom + side}});
}

// A square turned 45 degrees about (cx, cy), reaching r along each axis.
inline PolygonObj diamond(float cx, float cy, float r) {
    return polygonOf({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
}
