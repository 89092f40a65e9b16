#include "geometry/PolygonObj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void PolygonObj::BuildEdges() {
    edges.clear();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        p1 = points[i];
        p2 = (i + 1 >= n) ? points[0] : points[i + 1];
        edge.x = p2.x - p1.x;
        edge.y = p2.y - p1.y;
        edges.push_back(edge);
    }
}

namespace {

// Far beyond any level: with coordinates inside it the products below stay within 64 bits.
constexpr float kCoordinateLimit = 1e9f;

bool IsUsable(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= kCoordinateLimit &&
           std::fabs(v.y) <= kCoordinateLimit;
}

int64_t Trunc(float v) {
    return static_cast<int64_t>(v);
}

}  // namespace

// The comparison runs on coordinates truncated toward zero, as the level outlines were tuned
// against whole-number vertices. A point or vertex that is not a usable number is never inside.
bool PolygonObj::PointInsidePolygon(Vector point) {
    const std::size_t n = points.size();
    if (n < 3 || !IsUsable(point) || !std::all_of(points.begin(), points.end(), IsUsable)) {
        return false;
    }
    bool inside = false;
    Vector old = points[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        const Vector fresh = points[i];
        const Vector& a = fresh.x > old.x ? old : fresh;
        const Vector& b = fresh.x > old.x ? fresh : old;
        if ((fresh.x < point.x) == (point.x <= old.x)) {
            const int64_t lhs = (Trunc(point.y) - Trunc(a.y)) * Trunc(b.x - a.x);
            const int64_t rhs = (Trunc(b.y) - Trunc(a.y)) * Trunc(point.x - a.x);
            if (lhs < rhs) {
                inside = !inside;
            }
        }
        old = fresh;
    }
    return inside;
}

Vector PolygonObj::Center() {
    float sumX = 0.f;
    float sumY = 0.f;
    for (const Vector& p : points) {
        sumX += p.x;
        sumY += p.y;
    }
    const float count = static_cast<float>(points.size());
    return Vector(sumX / count, sumY / count);
}

void PolygonObj::Offset(Vector v) {
    Offset(v.x, v.y);
}

void PolygonObj::Offset(float dx, float dy) {
    for (Vector& p : points) {
        p.x += dx;
        p.y += dy;
    }
}
