/*
 * Keeps a registry of attached cameras and turns a camera's lens, rect and transform into a
 * CameraView, which does the projection maths. Attaching adds a camera to the registry; detaching
 * and destruction take it out. The static lookups scan that registry on each call, so a change of
 * tag, depth or enabled state shows at the next call. The conversions likewise build a new view()
 * per call, so they follow screen size and transform without any cache to invalidate.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/detail/RenderRegistry.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {

Camera* g_current = nullptr;

struct CameraEvents {
    Event<Camera*> pre, post;
};
CameraEvents& Events() {
    // Built on first use, so subscribers don't depend on the initialisation order of other
    // statics. The reset clears both lists but keeps the object, so references handed out by
    // onPreRender and onPostRender stay valid.
    static CameraEvents e;
    KELVO_REGISTER_STATIC_RESET("Camera.events", [] {
        Events().pre.Clear();
        Events().post.Clear();
    });
    return e;
}

}  // namespace

Camera::~Camera() { detail::Cameras().Remove(this); }
void Camera::OnAttached() { detail::Cameras().Add(this); }
void Camera::OnDetaching() {
    detail::Cameras().Remove(this);
    // The pointer doesn't own the camera; without this, current() could go on returning one that
    // was detached during its own pass.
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
    // The stable sort keeps registry order for equal depths; a plain sort could swap such cameras
    // from one call to the next.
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
    // Ends that would break a perspective projection are cut off: 200 becomes 179, and 0 or a
    // negative angle becomes 1e-5.
    fieldOfView_ = std::clamp(v, 1e-5f, 179.0f);
}

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The part of rect that lies on the screen.
    const Rect r = rect_.Ordered();
    // Clamping the edges rather than the size cuts off what hangs over: on a 1000 pixel wide
    // screen, x -0.5 with width 1 gives edges 0 and 0.5, so pixels 0 to 500.
    const float x0 = std::clamp(r.xMin(), 0.0f, 1.0f), x1 = std::clamp(r.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(r.yMin(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

// Stores the fractions unclamped, so the getter can return a smaller rect than was set. On a 1280
// by 720 screen, {640, 0, 640, 720} is stored as {0.5, 0, 0.5, 1}.
void Camera::pixelRect(const Rect& r) {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rect_ = {r.x / w, r.y / h, r.width / w, r.height / h};
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

CameraView Camera::view() const {
    CameraView v;
    if (const Transform* t = transform()) {
        v.position = t->position();
        v.rotation = t->rotation();
    }
    v.orthographic = orthographic_;
    v.fieldOfView = fieldOfView_;
    v.orthographicSize = orthoSize_;
    float n = near_, f = far_;
    // Written as a negated comparison so that NaN is replaced too. An orthographic camera keeps a
    // zero or negative near plane.
    if (!orthographic_ && !(n > 1e-5f)) n = 1e-5f;
    // Uses the corrected near plane, so this must come second: near 0.3 with far 0.1 gives far
    // 0.3001. The stored planes stay as they were set.
    if (!(f > n + 1e-4f)) f = n + 1e-4f;
    v.nearClipPlane = n;
    v.farClipPlane = f;
    Rect r = pixelRect();
    // An empty rect would divide by zero in the conversions.
    r.width = std::max(r.width, 1.0f);
    r.height = std::max(r.height, 1.0f);
    v.pixelRect = r;
    return v;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Vector3 v = view().WorldToViewportPoint(p);
    // A point in the camera's own plane projects to infinity; keep it finite and far off-screen
    // so layouts and view tests that read it stay well defined.
    constexpr float kFar = 1e9f;
    // Only x and y are replaced; z keeps the distance. Infinities keep their sign and so their
    // side of the screen, while NaN has no side and goes to the positive one.
    for (float* c : {&v.x, &v.y})
        if (!std::isfinite(*c)) *c = std::isnan(*c) ? kFar : std::copysign(kFar, *c);
    return v;
}
Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const { return view().ViewportToWorldPoint(v); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return view().ScreenToWorldPoint(s); }
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const { return view().ViewportToScreenPoint(v); }
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const { return view().ScreenToViewportPoint(s); }
Ray Camera::ViewportPointToRay(const Vector3& v) const { return view().ViewportPointToRay(v); }
Ray Camera::ScreenPointToRay(const Vector3& s) const { return view().ScreenPointToRay(s); }

void Camera::FrustumPlanes(Plane (&planes)[6]) const { GeometryUtility::CalculateFrustumPlanes(view(), planes); }

}  // namespace engine
