/*
 * Places object outlines on the level and tests them against each other. placedOutline turns a
 * type's outline into level coordinates, and the polygon tests work on the result. They expect
 * convex polygons in either winding and count mere touching as apart.
 */
#include "LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gen {

namespace {
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

Vec mean(const Polygon& p) {
    Vec m;
    for (const Vec& v : p) {
        m.x += v.x / p.size();
        m.y += v.y / p.size();
    }
    return m;
}
}  // namespace

// With y growing downwards this rotation is clockwise on screen: at 90 degrees a point 10 right of
// the centre moves to 10 below it.
Polygon placedOutline(const ObjectType& type, double cx, double cy, double rotDegrees) {
    const double c = std::cos(rotDegrees * kDegrees), s = std::sin(rotDegrees * kDegrees);
    Polygon out;
    for (const content::OutlinePoint& o : type.outline) {
        const double lx = o.x - type.x - type.width / 2.0;
        const double ly = o.y - type.y - type.height / 2.0;
        out.push_back({cx + lx * c - ly * s, cy + lx * s + ly * c});
    }
    return out;
}

// An 80 by 40 rectangle at 90 degrees gives (20, 40).
Vec halfBounds(const ObjectType& type, double rotDegrees) {
    const double c = std::fabs(std::cos(rotDegrees * kDegrees));
    const double s = std::fabs(std::sin(rotDegrees * kDegrees));
    return {(type.width * c + type.height * s) / 2, (type.width * s + type.height * c) / 2};
}

bool convexOverlap(const Polygon& a, const Polygon& b) {
    for (const Polygon* p : {&a, &b}) {
        for (std::size_t i = 0; i < p->size(); ++i) {
            const Vec& u = (*p)[i];
            const Vec& w = (*p)[(i + 1) % p->size()];
            // The edge's normal is not scaled to length 1, since projections are only compared
            // along the same axis.
            const Vec axis{-(w.y - u.y), w.x - u.x};
            double minA = std::numeric_limits<double>::max(), maxA = -minA;
            double minB = minA, maxB = -minA;
            for (const Vec& v : a) {
                const double d = v.x * axis.x + v.y * axis.y;
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const Vec& v : b) {
                const double d = v.x * axis.x + v.y * axis.y;
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            if (maxA <= minB || maxB <= minA) {
                return false;
            }
        }
    }
    return true;
}

bool pointInside(const Polygon& p, Vec v) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec& a = p[i];
        const Vec& b = p[(i + 1) % p.size()];
        const double cross = (b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        // Zero means the point is on the edge's line, which counts as outside.
        if (s == 0 || (sign != 0 && s != sign)) {
            return false;
        }
        sign = s;
    }
    return true;
}

// Corners move by amount but edges by less: growing a square by 8 shifts its sides by about 5.7.
Polygon grown(const Polygon& p, double amount) {
    const Vec m = mean(p);
    Polygon out;
    for (const Vec& v : p) {
        const double dx = v.x - m.x, dy = v.y - m.y;
        const double len = std::hypot(dx, dy);
        out.push_back({v.x + dx / len * amount, v.y + dy / len * amount});
    }
    return out;
}

}  // namespace gen
