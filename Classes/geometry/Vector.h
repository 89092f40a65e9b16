#pragma once

// A 2D point or direction in single-precision floats, copied field by field.
class Vector {
public:
    // Leaves every field unset: callers always assign before reading.
    Vector() {}
    Vector(float px, float py) : x(px), y(py) {}

    float Magnitude();
    // Makes this vector unit length and records the old length in `length`.
    void Normalize();
    // Records the length in `length` and returns a unit vector in the same direction.
    Vector GetNormalized();
    float DotProduct(Vector other);
    float DistanceTo(Vector other);

    // Valid only after Normalize or GetNormalized on this vector.
    float length;
    float x;
    float y;
};
