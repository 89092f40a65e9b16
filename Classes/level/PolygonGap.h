#pragma once

#include "geometry/PolygonObj.h"

// The shortest distance between the outlines of two polygons that do not overlap, in their own
// units: the nearest of every vertex of one to every edge of the other. 0 when they touch or
// overlap; a very large value when either has no points.
float PolygonGap(const PolygonObj& a, const PolygonObj& b);
