#pragma once

#include <vector>

#include "geometry/Vector.h"

// A polygon by its vertices, with edge vectors derived by BuildEdges.
class PolygonObj {
public:
    // Rebuilds `edges` from `points`: edge i runs from vertex i to vertex i+1 (last to first).
    void BuildEdges();
    // Crossing count along a vertical ray, on coordinates taken `scale` times and truncated;
    // fewer than 3 points, or a point or vertex that is not finite or lies beyond a billion
    // units: false.
    bool PointInsidePolygon(Vector point, float scale = 1.f) const;
    // The mean of the vertices.
    Vector Center();
    // The smallest upright rectangle that holds every vertex; all zero without vertices.
    struct Extent {
        float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
    };
    Extent Bounds() const;
    // Moves every vertex; edge vectors stay valid and are left as they are.
    void Offset(Vector v);
    void Offset(float dx, float dy);

    // Working values of BuildEdges: the last edge built and its ends.
    Vector p1{0.f, 0.f};
    Vector p2{0.f, 0.f};
    Vector edge{0.f, 0.f};
    std::vector<Vector> points;
    std::vector<Vector> edges;
};
