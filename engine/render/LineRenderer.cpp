/*
 * Stores a line's points and turns them into camera-facing triangles on request. BuildStrip()
 * reads points, widths, colours and the loop flag afresh on each call, so a setter takes effect at
 * the next build. localBounds() works from the same points but answers in object space, while the
 * strip comes out in world space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/transform/Transform.h"

namespace engine {

// Clamped before the cast, since a negative int cast to size_t would ask for a huge array.
void LineRenderer::positionCount(int n) { positions_.resize(static_cast<std::size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index out of bounds", this);
        return;
    }
    positions_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions_ = points; }

Bounds LineRenderer::localBounds() const {
    // World-space points are brought into the object's space so bounds() stays right.
    if (positions_.empty()) return Bounds();
    const Transform* t = transform();
    auto local = [&](const Vector3& p) { return useWorldSpace_ && t ? t->InverseTransformPoint(p) : p; };
    Bounds b(local(positions_[0]), Vector3::zero());
    for (const auto& p : positions_) b.Encapsulate(local(p));
    // The interpolated width never exceeds the larger end's magnitude, and a negative width only
    // swaps the strip's sides, hence fabs.
    const float w = std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_);
    b.Expand(w);
    return b;
}

bool LineRenderer::BuildStrip(const Camera& camera, std::vector<ImmediateVertex>& out) const {
    const std::size_t n = positions_.size();
    if (n < 2) return false;
    const Transform* t = transform();
    const Transform* ct = camera.transform();
    const Vector3 camPos = ct ? ct->position() : Vector3::zero();
    const Vector3 camFwd = ct ? ct->forward() : Vector3::forward();
    const bool ortho = camera.orthographic();
    auto world = [&](std::size_t i) {
        // The wrap matters only for the closing segment of a loop: with 4 points, world(4) is
        // point 0.
        const Vector3& p = positions_[i % n];
        return useWorldSpace_ || !t ? p : t->TransformPoint(p);
    };
    const std::size_t segments = loop_ ? n : n - 1;
    const std::size_t before = out.size();
    for (std::size_t s = 0; s < segments; ++s) {
        const Vector3 a = world(s), b = world(s + 1);
        // Progress counts segments, not distance: 4 looped points give 4 segments, and the closing
        // one runs from 0.75 to 1, so it reaches the end width and colour back at point 0.
        const float ta = static_cast<float>(s) / static_cast<float>(segments);
        const float tb = static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vector3 dir = b - a;
        // Perpendicular to the segment and to the view direction, so the strip faces the camera.
        const Vector3 view = ortho ? camFwd : (a + b) * 0.5f - camPos;
        Vector3 side = Vector3::Normalize(Vector3::Cross(dir, view));
        // A segment of zero length, or one pointing straight along the view, has no side direction
        // and adds no triangles.
        if (side == Vector3::zero()) continue;
        const float wa = (startWidth_ + (endWidth_ - startWidth_) * ta) * widthMultiplier_ * 0.5f;
        const float wb = (startWidth_ + (endWidth_ - startWidth_) * tb) * widthMultiplier_ * 0.5f;
        const Color ca = Color::LerpUnclamped(startColor_, endColor_, ta);
        const Color cb = Color::LerpUnclamped(startColor_, endColor_, tb);
        const ImmediateVertex a0{a - side * wa, ca, {ta, 0.0f}}, a1{a + side * wa, ca, {ta, 1.0f}};
        const ImmediateVertex b0{b - side * wb, cb, {tb, 0.0f}}, b1{b + side * wb, cb, {tb, 1.0f}};
        out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
    }
    return out.size() > before;
}

}  // namespace engine
