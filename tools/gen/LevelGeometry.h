#pragma once

#include "ObjectTypes.h"

#include <vector>

// Level geometry as the game sees it, in level pixels with y growing downwards.
namespace gen {

struct Vec {
    double x = 0, y = 0;
};
using Polygon = std::vector<Vec>;

// One object placed by its centre and clockwise rotation in degrees.
struct Placement {
    const ObjectType* type;
    double cx, cy;
    int rot;
};

// The object's collision outline placed on the level (the type's outline turned about the
// rectangle's centre, which is also the outline's mean for the pack's symmetric outlines).
Polygon placedOutline(const ObjectType& type, double cx, double cy, double rotDegrees);

// Half the size of the rotated rectangle's bounding box.
Vec halfBounds(const ObjectType& type, double rotDegrees);

bool convexOverlap(const Polygon& a, const Polygon& b);  // separating-axis test
bool pointInside(const Polygon& p, Vec v);               // strictly inside a convex polygon
Polygon grown(const Polygon& p, double amount);          // pushed out from its mean

}  // namespace gen
