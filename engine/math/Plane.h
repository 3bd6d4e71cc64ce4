#pragma once
// Plane of the points x with Dot(normal, x) + distance == 0. The normal side
// is the positive side.

#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(Vector3::Normalize(inNormal)), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(const Vector3& inNormal, float d) : normal(Vector3::Normalize(inNormal)), distance(d) {}
    // Normal follows the winding a, b, c by the cross product (b - a) x (c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Normalize(Vector3::Cross(b - a, c - a))), distance(-Vector3::Dot(normal, a)) {}

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) { *this = Plane(inNormal, inPoint); }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) { *this = Plane(a, b, c); }

    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    // True on the side the normal points to.
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

    void Flip() { normal = -normal; distance = -distance; }
    Plane flipped() const { return Plane(-normal, -distance); }
    // Moves the plane by t: points p + t lie on it afterwards.
    void Translate(const Vector3& t) { distance -= Vector3::Dot(normal, t); }
    static Plane Translate(Plane p, const Vector3& t) { p.Translate(t); return p; }

    // Distance along the ray to the plane in enter. False when the ray is
    // parallel (enter = 0) or the plane lies behind the origin (enter < 0).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }

    std::string ToString() const {
        char buf[48];
        std::snprintf(buf, sizeof buf, ", distance:%.2f)", static_cast<double>(distance));
        return "(normal:" + normal.ToString() + buf;
    }
};

}  // namespace engine
