#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/detail/RenderRegistry.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {

Camera* g_current = nullptr;

struct CameraEvents {
    Event<Camera*> pre, post;
};
CameraEvents& Events() {
    static CameraEvents e;
    KELVO_REGISTER_STATIC_RESET("Camera.events", [] {
        Events().pre.Clear();
        Events().post.Clear();
    });
    return e;
}

// Keeps a division by w finite for points in the camera's own plane.
float SafeW(float w) {
    constexpr float kMinW = 1e-7f;
    if (std::fabs(w) >= kMinW) return w;
    return w < 0.0f ? -kMinW : kMinW;
}

Vector3 Unproject(const Matrix4x4& invProjection, float x, float y, float ndcZ) {
    const Vector4 v = invProjection * Vector4{x, y, ndcZ, 1.0f};
    const float w = SafeW(v.w);
    return {v.x / w, v.y / w, v.z / w};
}

}  // namespace

Camera::~Camera() { detail::Cameras().Remove(this); }
void Camera::OnAttached() { detail::Cameras().Add(this); }
void Camera::OnDetaching() {
    detail::Cameras().Remove(this);
    if (g_current == this) g_current = nullptr;
}

Camera* Camera::main() {
    for (Camera* c : detail::Cameras().items())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() { return g_current; }
void Camera::SetCurrentForPass(Camera* c) { g_current = c; }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : detail::Cameras().items())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

int Camera::allCamerasCount() {
    int n = 0;
    for (Camera* c : detail::Cameras().items()) n += c->isActiveAndEnabled();
    return n;
}

Event<Camera*>& Camera::onPreRender() { return Events().pre; }
Event<Camera*>& Camera::onPostRender() { return Events().post; }

void Camera::fieldOfView(float v) {
    if (!std::isfinite(v)) return;
    fieldOfView_ = std::clamp(v, 1e-5f, 179.0f);
}

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Display::width()), h = static_cast<float>(Display::height());
    // The part of rect that lies on the screen.
    const Rect r = rect_.Ordered();
    const float x0 = std::clamp(r.xMin(), 0.0f, 1.0f), x1 = std::clamp(r.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(r.yMin(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

void Camera::pixelRect(const Rect& r) {
    const auto w = static_cast<float>(Display::width()), h = static_cast<float>(Display::height());
    rect_ = {r.x / w, r.y / h, r.width / w, r.height / h};
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
    if (aspectSet_ && std::isfinite(aspect_) && aspect_ > 0.0f) return aspect_;
    const Rect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projectionSet_) return projection_;
    // Clip planes that would make a singular matrix are nudged apart.
    float n = near_, f = far_;
    if (!orthographic_) n = std::max(n, 1e-5f);
    if (!(f > n + 1e-4f)) f = n + 1e-4f;
    const float a = aspect();
    if (orthographic_) {
        const float s = orthoSize_;
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, n, f);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, n, f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Matrix4x4 camToWorld =
        t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * camToWorld.inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(p);
    const Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    const float w = SafeW(clip.w);
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Matrix4x4 inv = projectionMatrix().inverse();
    const float x = v.x * 2.0f - 1.0f, y = v.y * 2.0f - 1.0f;
    const Vector3 nearView = Unproject(inv, x, y, -1.0f), farView = Unproject(inv, x, y, 1.0f);
    // Along the line through both, the point whose distance in front (-z) is v.z.
    const float dn = -nearView.z, df = -farView.z;
    const float t = std::fabs(df - dn) > 1e-12f ? (v.z - dn) / (df - dn) : 0.0f;
    const Vector3 view = nearView + (farView - nearView) * t;
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    const float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Matrix4x4 inv = projectionMatrix().inverse();
    const float x = v.x * 2.0f - 1.0f, y = v.y * 2.0f - 1.0f;
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 a = toWorld.MultiplyPoint3x4(Unproject(inv, x, y, -1.0f));
    const Vector3 b = toWorld.MultiplyPoint3x4(Unproject(inv, x, y, 1.0f));
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

std::array<Plane, 6> Camera::FrustumPlanes() const {
    return GeometryUtility::CalculateFrustumPlanes(projectionMatrix() * worldToCameraMatrix());
}

// ---------------------------------------------------------------------------

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) { return camera.FrustumPlanes(); }

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Each clip-space bound -w <= x, y, z <= w is a plane row3 +/- row_i (Gribb and Hartmann).
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out;
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = rows[i];
        const Vector3 n{p.x, p.y, p.z};
        const float len = n.magnitude();
        Plane& pl = out[static_cast<std::size_t>(i)];
        if (len > 0.0f) {
            pl.normal = n / len;
            pl.distance = p.w / len;
        }
    }
    return out;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    return TestPlanesAABB(planes.data(), static_cast<int>(planes.size()), bounds);
}

bool GeometryUtility::TestPlanesAABB(const Plane* planes, int count, const Bounds& b) {
    for (int i = 0; i < count; ++i) {
        const Plane& p = planes[i];
        // Distance of the box corner furthest along the normal.
        const float r = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                        std::fabs(p.normal.z) * b.extents.z;
        if (p.GetDistanceToPoint(b.center) + r < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
