#pragma once
// Wire shapes through one replaceable line function, and filled triangles,
// quads and ring sectors through immediate-mode drawing (GL) with a material
// of the shader "DebugDrawShader".
//
//   DebugDraw::DrawCircle(centre, 1.0f, 0.1f, engine::Color::green());
//   DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);  // the next shape only
//   DebugDraw::DrawBox(centre, extents, engine::Color::red(), transform);
//
// Line shapes go to the engine's debug lines (Debug::DrawLine) unless a
// one-shot override picks gizmo lines for the next shape call as a whole
// (nested shapes included); both are drawn by the cameras while
// engine::DebugLines::visible is on. Immediate shapes are seen only when
// called while a camera renders (Camera::onPostRender); outside a frame they
// draw nothing.
//
// Refused, with an error and nothing drawn: an arc length, grid spacing or
// sector edge length of 0 or less or not finite; a radius, size or angle that
// is not finite; a negative sector radius. Round shapes have at most
// MAX_ROUND_SEGMENTS segments and grids at most MAX_GRID_LINES lines a
// direction, so every count fits an int. A sector whose vertices cannot be
// brought within the 64-entry buffer warns and draws nothing.
//
// Main thread only; shape calls must not interleave (they share a scratch
// buffer and the override).

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class Shader;
class Transform;
}  // namespace engine

namespace TrelkEngine {

class DebugDraw {
public:
    static constexpr const char* LOG_TAG = "[DebugDraw] ";

    enum class EDrawLineFunc { Null = 0, Debug = 1, Gizmos = 2 };
    using DDrawLineFunc = void (*)(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& c);
    // Maps every point of a shape after its own geometry is computed.
    using DTransformPointFn = std::function<engine::Vector3(const engine::Vector3&)>;

    static constexpr float DefaultPlaneRes = 1.0f;
    static constexpr int _vertexBufferSize = 64;
    // Caps that keep counts within an int whatever the sizes.
    static constexpr int MAX_ROUND_SEGMENTS = 65536;
    static constexpr int MAX_GRID_LINES = 4096;

    // Requests the one-shot override for the next shape (Null clears it).
    static void DrawLineFunc(EDrawLineFunc value);

    static void DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& colour);
    static void DrawTransform(const engine::Vector3& position, const engine::Quaternion& rotation,
                              const engine::Vector3& scale);

    static void DrawPlane(const engine::Vector3& pos, const engine::Vector3& normal, float size,
                          const engine::Color& colour, const engine::Vector3* fwdHint = nullptr,
                          float res = DefaultPlaneRes);
    static void DrawPlane(const engine::Vector3& pos, const engine::Vector3& normal, float distance, float size,
                          const engine::Color& colour, const engine::Vector3* fwdHint = nullptr,
                          float res = DefaultPlaneRes);
    static void DrawPlane4(const engine::Vector3& pos, const engine::Vector4& plane, float size,
                           const engine::Color& colour, const engine::Vector3* fwdHint = nullptr,
                           float res = DefaultPlaneRes);

    static void DrawBox(const engine::Vector3& centre, const engine::Vector3& extents, const engine::Color& colour,
                        const engine::Transform* tm = nullptr);
    static void DrawCylinder(const engine::Vector3& centre, float radius, float height, float arcLength,
                             const engine::Color& colour, const DTransformPointFn& transformPointFn = {});
    static void DrawStar(const engine::Vector3& pos, float innerRadius, float outerRadius, const engine::Color& colour,
                         const engine::Transform* tm = nullptr);
    static void DrawRectangleXZ(const engine::Vector3& centre, float width, float height, const engine::Color& colour,
                                const DTransformPointFn& transformPointFn = {});
    static void DrawCircle(const engine::Vector3& centre, float radius, float arcLength, const engine::Color& colour,
                           const DTransformPointFn& transformPointFn = {});
    static void DrawCircleXZ(const engine::Vector3& centre, float radius, float arcLength, const engine::Color& colour,
                             const DTransformPointFn& transformPointFn = {});

    static void DrawTriImmediate(const engine::Vector3& v0, const engine::Vector3& v1, const engine::Vector3& v2,
                                 const engine::Color& faceColour, const engine::Color& edgeColour,
                                 const DTransformPointFn& transformPointFn = {});
    static void DrawQuadImmediate(const engine::Vector3& v0, const engine::Vector3& v1, const engine::Vector3& v2,
                                  const engine::Vector3& v3, const engine::Color& faceColour,
                                  const engine::Color& edgeColour, const DTransformPointFn& transformPointFn = {});
    // Angles in radians, counter-clockwise from local +x in the XY plane.
    static void DrawCircleSectorImmediate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                          float innerRadius, float outerRadius, float startAngle, float endAngle,
                                          float maxEdgeLength, const engine::Color& fillColour,
                                          const engine::Color& edgeColour,
                                          const DTransformPointFn& transformPointFn = {});

    static void ResetForTests();

private:
    // Every shape call is one _OnBegin/_OnEnd pair, also when it returns early.
    struct ShapeScope {
        ShapeScope() { _OnBegin(); }
        ~ShapeScope() { _OnEnd(); }
        ShapeScope(const ShapeScope&) = delete;
        ShapeScope& operator=(const ShapeScope&) = delete;
    };

    static void DrawLine_Debug(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& c);
    static void DrawLine_Gizmos(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& c);
    static DDrawLineFunc _drawLineFunc();
    static void _setOverrideDrawLineFunc(EDrawLineFunc value);
    static void _OnBegin();
    static void _OnEnd();
    static bool CheckMaterial();
    static void DrawRound(const engine::Vector3& centre, float radius, float arcLength, const engine::Color& colour,
                          const DTransformPointFn& transformPointFn, bool xz, const char* shape);
};

}  // namespace TrelkEngine
