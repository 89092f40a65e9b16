/*
 * Turns a point about a centre by an angle in degrees.
 */
#include <cmath>

#include "services/clsMain.h"

// Offsets are truncated to whole units, as the level outlines expect.
Vector clsMain::Rotate(engine::Vec2 centre, Vector p, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    const double rx =
        dx * std::cos(static_cast<double>(radians)) - dy * std::sin(static_cast<double>(radians));
    const double ry =
        dx * std::sin(static_cast<double>(radians)) + dy * std::cos(static_cast<double>(radians));
    // Offset (10, 0) turned by 45 degrees is about (7.07, 7.07) and becomes (7, 7). Repeated turns
    // add up this loss, so start from the unturned point.
    return Vector(centre.x + static_cast<float>(std::trunc(rx)),
                  centre.y + static_cast<float>(std::trunc(ry)));
}
