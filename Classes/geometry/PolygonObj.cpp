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

// Far beyond any level: with scaled coordinates inside it the products below stay within 64
// bits.
constexpr float kCoordinateLimit = 1e9f;

bool IsUsable(const Vector& v, float scale) {
    return std::isfinite(v.x * scale) && std::isfinite(v.y * scale) &&
           std::fabs(v.x * scale) <= kCoordinateLimit && std::fabs(v.y * scale) <= kCoordinateLimit;
}

int64_t Trunc(float v, float scale) {
    return static_cast<int64_t>(v * scale);
}

}  // namespace

// The comparison runs on coordinates truncated toward zero, as the level outlines were tuned
// against whole-number vertices; `scale` takes them to the units those whole numbers count, so
// that the same outline cuts alike whatever units it is held in. A point or vertex that is not
// a usable number is never inside.
bool PolygonObj::PointInsidePolygon(Vector point, float scale) const {
    const std::size_t n = points.size();
    const auto usable = [scale](const Vector& v) { return IsUsable(v, scale); };
    if (n < 3 || !usable(point) || !std::all_of(points.begin(), points.end(), usable)) {
        return false;
    }
    bool inside = false;
    Vector old = points[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        const Vector fresh = points[i];
        const Vector& a = fresh.x > old.x ? old : fresh;
        const Vector& b = fresh.x > old.x ? fresh : old;
        if ((fresh.x < point.x) == (point.x <= old.x)) {
            const int64_t lhs =
                (Trunc(point.y, scale) - Trunc(a.y, scale)) * Trunc(b.x - a.x, scale);
            const int64_t rhs =
                (Trunc(b.y, scale) - Trunc(a.y, scale)) * Trunc(point.x - a.x, scale);
            if (lhs < rhs) {
                inside = !inside;
            }
        }
        old = fresh;
    }
    return inside;
}

PolygonObj::Extent PolygonObj::Bounds() const {
    if (points.empty()) {
        return {};
    }
    Extent e{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vector& p : points) {
        e.left = std::min(e.left, p.x);
        e.right = std::max(e.right, p.x);
        e.bottom = std::min(e.bottom, p.y);
        e.top = std::max(e.top, p.y);
    }
    return e;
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
