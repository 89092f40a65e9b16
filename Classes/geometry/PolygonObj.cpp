#include "geometry/PolygonObj.h"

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

// The comparison runs on coordinates truncated toward zero, as the level outlines were tuned
// against whole-number vertices.
bool PolygonObj::PointInsidePolygon(Vector point) {
    const std::size_t n = points.size();
    if (n < 3) {
        return false;
    }
    bool inside = false;
    Vector old = points[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        const Vector fresh = points[i];
        const Vector& a = fresh.x > old.x ? old : fresh;
        const Vector& b = fresh.x > old.x ? fresh : old;
        if ((fresh.x < point.x) == (point.x <= old.x)) {
            const int32_t lhs = (static_cast<int32_t>(point.y) - static_cast<int32_t>(a.y)) *
                                static_cast<int32_t>(b.x - a.x);
            const int32_t rhs = (static_cast<int32_t>(b.y) - static_cast<int32_t>(a.y)) *
                                static_cast<int32_t>(point.x - a.x);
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
