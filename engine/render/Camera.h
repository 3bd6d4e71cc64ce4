#pragma once
// Cameras: a projection (perspective or orthographic), a place in the world
// (the object's transform, looking along +z) and a part of the screen (rect,
// in viewport fractions). Enabled cameras on active objects draw every frame
// in order of depth (lower first, ties in creation order).
//
// Spaces: world; viewport (x, y from 0 to 1 across the camera's rect, origin
// bottom-left, z the distance in front of the camera along its forward axis);
// screen (pixels, origin bottom-left, same z). The maths is CameraView's
// (engine/math/CameraMath.h): view() is this camera as a CameraView, and
// GeometryUtility there tests boxes against FrustumPlanes.

#include <cstdint>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/CameraMath.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

enum class CameraClearFlags : std::uint8_t {
    Skybox = 1,      // no sky here: clears like SolidColor
    SolidColor = 2,
    Depth = 3,       // depth only: draws over what earlier cameras left
    Nothing = 4,
};

class Camera final : public Behaviour {
public:
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();
    // The camera drawing right now (inside its render callbacks), else null.
    static Camera* current();
    // Enabled cameras on active objects, in drawing order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    // Raised around each camera's drawing; immediate-mode (GL) drawing inside onPostRender
    // uses that camera's matrices.
    static Event<Camera*>& onPreRender();
    static Event<Camera*>& onPostRender();

    // ---- lens ----
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    // Clamped to (0, 179]; non-finite values are ignored.
    void fieldOfView(float v);
    float nearClipPlane() const { return near_; }
    void nearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void farClipPlane(float v) { far_ = v; }
    bool orthographic() const { return orthographic_; }
    void orthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthoSize_; }  // half the view height, world units
    void orthographicSize(float v) { orthoSize_ = v; }
    // Width over height of the pixel rect.
    float aspect() const;

    // ---- screen ----
    const Rect& rect() const { return rect_; }
    void rect(const Rect& r) { rect_ = r; }
    // rect in pixels of the current screen (the part of it on the screen).
    Rect pixelRect() const;
    void pixelRect(const Rect& r);
    int pixelWidth() const;
    int pixelHeight() const;
    float depth() const { return depth_; }
    void depth(float v) { depth_ = v; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void clearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return background_; }
    void backgroundColor(const Color& c) { background_ = c; }
    // Bit i set: objects on layer i are drawn.
    int cullingMask() const { return cullingMask_; }
    void cullingMask(int m) { cullingMask_ = m; }

    // ---- matrices ----
    // This camera's placement (the transform's world pose, scale ignored), lens and pixel
    // rect. Clip planes that would make a singular projection are nudged apart.
    CameraView view() const;
    Matrix4x4 projectionMatrix() const { return view().projectionMatrix(); }
    // World to camera space (z flipped: camera space looks down -z).
    Matrix4x4 worldToCameraMatrix() const { return view().worldToCameraMatrix(); }
    Matrix4x4 cameraToWorldMatrix() const { return view().cameraToWorldMatrix(); }

    // ---- conversions ----
    Vector3 WorldToViewportPoint(const Vector3& p) const;
    Vector3 WorldToScreenPoint(const Vector3& p) const;
    // z is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& v) const;
    Vector3 ScreenToWorldPoint(const Vector3& s) const;
    Vector3 ViewportToScreenPoint(const Vector3& v) const;
    Vector3 ScreenToViewportPoint(const Vector3& s) const;
    // From the near plane through the point (z ignored).
    Ray ViewportPointToRay(const Vector3& v) const;
    Ray ScreenPointToRay(const Vector3& s) const;

    // The six planes of the view volume, normals inward: left, right, bottom, top, near, far.
    void FrustumPlanes(Plane (&planes)[6]) const;

    // The render pass marks the camera it draws with (Camera::current).
    static void SetCurrentForPass(Camera* c);

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthoSize_ = 5.0f;
    Rect rect_ = {0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_ = {0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int cullingMask_ = -1;
};

}  // namespace engine
