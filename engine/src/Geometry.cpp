/*
 * Combines and inverts 2D affine transforms and finds the box round a transformed rectangle. A
 * point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty, and the products below follow from
 * that.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

// The result applies `in` first and this transform second; swapping them generally gives another
// transform.
AffineTransform AffineTransform::concat(const AffineTransform& in) const {
    AffineTransform r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.f) {
        // A flattened node (scale 0) has no inverse: every point maps to NaN, so no hit test
        // against it can succeed.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const float inv = 1.f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the translation in the inverted axes: scale 2 with tx = 10 gives tx = -5, so 10 maps
    // back to 0.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // A turn can make any corner the extreme one, so all four are mapped: a 4 x 2 rectangle turned
    // a quarter gives a 2 x 4 box.
    const Vec2 corners[4] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                             apply({rect.maxX(), rect.maxY()}), apply({rect.minX(), rect.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
