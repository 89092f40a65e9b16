/*
 * Does plain 2D vector arithmetic, where both normalizing methods also store the measured length.
 */
#include "geometry/Vector.h"

#include <cmath>

float Vector::Magnitude() {
    float sum = x * x + y * y;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

void Vector::Normalize() {
    length = Magnitude();
    // A zero vector divides 0 by 0 here and ends with NaN in both coordinates.
    x = x / length;
    y = y / length;
}

Vector Vector::GetNormalized() {
    length = Magnitude();
    return Vector(x / length, y / length);
}

float Vector::DotProduct(Vector other) {
    return x * other.x + y * other.y;
}

float Vector::DistanceTo(Vector other) {
    double dx = other.x - x;
    double dy = other.y - y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
