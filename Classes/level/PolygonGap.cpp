/*
 * Measures the clearance between two outlines, after the collision test has settled contact.
 * Between separate outlines the shortest distance always involves a vertex of one, so vertices are
 * held against edges in both directions, the first pass seeding the second.
 */
#include "level/PolygonGap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/CarModel.h"

namespace {

float PointToSegment(const Vector& p, const Vector& a, const Vector& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // A zero-length edge keeps t at 0 and is measured as the point a.
    float t = length2 > 0.f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}

float VerticesToEdges(const PolygonObj& from, const PolygonObj& to, float best) {
    const size_t n = to.points.size();
    for (const Vector& p : from.points) {
        for (size_t i = 0; i < n; ++i) {
            best = std::min(best, PointToSegment(p, to.points[i], to.points[(i + 1) % n]));
        }
    }
    return best;
}

}  // namespace

float PolygonGap(const PolygonObj& a, const PolygonObj& b) {
    if (a.points.empty() || b.points.empty()) {
        return std::numeric_limits<float>::max();
    }
    if (CarModel::Touches(a, b)) {
        return 0.f;
    }
    return VerticesToEdges(b, a, VerticesToEdges(a, b, std::numeric_limits<float>::max()));
}
