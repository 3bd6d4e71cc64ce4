#pragma once
// Axis-aligned 2D rectangle by position (x, y) and size. xMin is x and xMax is
// x + width even when width is negative; Contains and Overlaps treat such a
// rect as empty unless asked to allow inverted rects.

#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect FromPositionSize(Vector2 position, Vector2 size) { return {position.x, position.y, size.x, size.y}; }

    constexpr void Set(float nx, float ny, float w, float h) { x = nx; y = ny; width = w; height = h; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void position(Vector2 v) { x = v.x; y = v.y; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr void center(Vector2 v) { x = v.x - width / 2.0f; y = v.y - height / 2.0f; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void size(Vector2 v) { width = v.x; height = v.y; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr void min(Vector2 v) { xMin(v.x); yMin(v.y); }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void max(Vector2 v) { xMax(v.x); yMax(v.y); }

    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    // Setting one edge keeps the opposite edge where it is.
    constexpr void xMin(float v) { float oldMax = xMax(); x = v; width = oldMax - x; }
    constexpr void xMax(float v) { width = v - x; }
    constexpr void yMin(float v) { float oldMax = yMax(); y = v; height = oldMax - y; }
    constexpr void yMax(float v) { height = v - y; }

    // Half-open: the min edges are inside, the max edges are not.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    constexpr bool Contains(Vector2 p, bool allowInverse) const {
        return allowInverse ? Ordered().Contains(p) : Contains(p);
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
        return allowInverse ? Ordered().Overlaps(o.Ordered()) : Overlaps(o);
    }

    // Point at normalised coordinates inside the rect (clamped to it).
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
        return {Mathf::Lerp(r.x, r.x + r.width, n.x), Mathf::Lerp(r.y, r.y + r.height, n.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, Vector2 p) {
        return {Mathf::InverseLerp(r.x, r.x + r.width, p.x), Mathf::InverseLerp(r.y, r.y + r.height, p.y)};
    }

    std::string ToString() const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(x),
                      static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
        return buf;
    }

    // The same area with non-negative width and height.
    constexpr Rect Ordered() const {
        return MinMaxRect(Mathf::Min(x, x + width), Mathf::Min(y, y + height), Mathf::Max(x, x + width),
                          Mathf::Max(y, y + height));
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
