#pragma once
// Axis-aligned box by centre and extents (half the size).

#include <cstdio>
#include <string>
#include <utility>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // size is the full size; extents become half of it.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void size(const Vector3& v) { extents = v * 0.5f; }
    Vector3 min() const { return center - extents; }
    void min(const Vector3& v) { SetMinMax(v, max()); }
    Vector3 max() const { return center + extents; }
    void max(const Vector3& v) { SetMinMax(min(), v); }

    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // Grows the box to include the point / the other box.
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // Inclusive of the faces.
    bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
        return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
    }
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }
    // Distance along the ray to the first hit, 0 when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const {
        return Vector3::Max(min(), Vector3::Min(max(), p));
    }
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    std::string ToString() const { return "Center: " + center.ToString() + ", Extents: " + extents.ToString(); }
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

inline bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 mn = min(), mx = max();
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (Mathf::Abs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = Mathf::Max(tmin, t1);
        tmax = Mathf::Min(tmax, t2);
        if (tmin > tmax) {
            distance = 0.0f;
            return false;
        }
    }
    if (tmax < 0.0f) {
        distance = 0.0f;
        return false;
    }
    distance = Mathf::Max(tmin, 0.0f);
    return true;
}

}  // namespace engine
