#pragma once
// Half-line from origin along a unit direction.

#include <cstdio>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vector3::Normalize(d)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    std::string ToString() const { return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString(); }
};

struct Ray2D {
    Vector2 origin;
    Vector2 direction = Vector2::right();

    Ray2D() = default;
    Ray2D(Vector2 o, Vector2 d) : origin(o), direction(d.normalized()) {}

    Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
