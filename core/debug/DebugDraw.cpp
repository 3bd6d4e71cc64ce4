// Index
//   1. State and the line function
//   2. Input checks
//   3. Lines, transforms and planes
//   4. Boxes, stars and rectangles
//   5. Round shapes
//   6. Immediate shapes

#include "core/debug/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/math/Mathf.h"
#include "engine/render/DebugLines.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/text/NumberText.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

using engine::Color;
using engine::Vector3;

// ---------------------------------------------------------------------------
// 1. State and the line function
// ---------------------------------------------------------------------------
namespace {

constexpr float kTwoPi = 2.0f * engine::Mathf::PI;
constexpr const char* kShaderName = "DebugDrawShader";

struct State {
    DebugDraw::DDrawLineFunc drawLineFuncs[3] = {nullptr, nullptr, nullptr};
    DebugDraw::EDrawLineFunc defaultDrawLineFunc = DebugDraw::EDrawLineFunc::Debug;
    DebugDraw::EDrawLineFunc overrideDrawLineFunc = DebugDraw::EDrawLineFunc::Null;
    int drawLineOverrideLock = 0;
    Vector3 vertexBuffer[DebugDraw::_vertexBufferSize];
    const engine::Shader* shader = nullptr;
    std::shared_ptr<engine::Material> material;
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("DebugDraw.state", [] { DebugDraw::ResetForTests(); });
    return s;
}

Vector3 Map(const DebugDraw::DTransformPointFn& fn, const Vector3& p) { return fn ? fn(p) : p; }

}  // namespace

void DebugDraw::ResetForTests() {
    State& s = S();
    s = State{};
    s.drawLineFuncs[static_cast<int>(EDrawLineFunc::Debug)] = &DrawLine_Debug;
    s.drawLineFuncs[static_cast<int>(EDrawLineFunc::Gizmos)] = &DrawLine_Gizmos;
}

void DebugDraw::DrawLine_Debug(const Vector3& a, const Vector3& b, const Color& c) { engine::Debug::DrawLine(a, b, c); }

void DebugDraw::DrawLine_Gizmos(const Vector3& a, const Vector3& b, const Color& c) {
    engine::Gizmos::color(c);
    engine::Gizmos::DrawLine(a, b);
}

DebugDraw::DDrawLineFunc DebugDraw::_drawLineFunc() {
    State& s = S();
    if (s.drawLineFuncs[static_cast<int>(EDrawLineFunc::Debug)] == nullptr) {
        s.drawLineFuncs[static_cast<int>(EDrawLineFunc::Debug)] = &DrawLine_Debug;
        s.drawLineFuncs[static_cast<int>(EDrawLineFunc::Gizmos)] = &DrawLine_Gizmos;
    }
    const EDrawLineFunc which =
        s.overrideDrawLineFunc != EDrawLineFunc::Null ? s.overrideDrawLineFunc : s.defaultDrawLineFunc;
    DDrawLineFunc fn = s.drawLineFuncs[static_cast<int>(which)];
    return fn ? fn : &DrawLine_Debug;
}

void DebugDraw::_setOverrideDrawLineFunc(EDrawLineFunc value) {
    State& s = S();
    if (value != EDrawLineFunc::Null && s.overrideDrawLineFunc != EDrawLineFunc::Null) {
        engine::Log::Warning("Override draw-line function already set");
        return;
    }
    s.overrideDrawLineFunc = value;
}

void DebugDraw::DrawLineFunc(EDrawLineFunc value) { _setOverrideDrawLineFunc(value); }

void DebugDraw::_OnBegin() { S().drawLineOverrideLock += 1; }

void DebugDraw::_OnEnd() {
    State& s = S();
    s.drawLineOverrideLock -= 1;
    if (s.drawLineOverrideLock <= 0) {
        s.overrideDrawLineFunc = EDrawLineFunc::Null;
        s.drawLineOverrideLock = 0;
    }
}

// ---------------------------------------------------------------------------
// 2. Input checks
// ---------------------------------------------------------------------------
namespace {

// A spacing or length that counts segments: above 0 and finite.
bool PositiveFinite(const char* shape, const char* what, float v) {
    if (v > 0.0f && std::isfinite(v)) return true;
    engine::Log::Error(std::string(DebugDraw::LOG_TAG) + shape + ": the " + what +
                       " must be above 0 and finite (got " + engine::FloatToString(v) + "); nothing is drawn");
    return false;
}

bool Finite(const char* shape, const char* what, float v) {
    if (std::isfinite(v)) return true;
    engine::Log::Error(std::string(DebugDraw::LOG_TAG) + shape + ": the " + what + " must be finite (got " +
                       engine::FloatToString(v) + "); nothing is drawn");
    return false;
}

// ceil of a non-negative finite double into [lo, hi], without an out-of-range conversion.
int CeilCapped(double v, int lo, int hi) {
    const double c = std::ceil(v);
    if (!(c >= lo)) return lo;
    if (c >= hi) return hi;
    return static_cast<int>(c);
}

}  // namespace

// ---------------------------------------------------------------------------
// 3. Lines, transforms and planes
// ---------------------------------------------------------------------------

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& colour) {
    const ShapeScope scope;
    _drawLineFunc()(start, end, colour);
}

void DebugDraw::DrawTransform(const Vector3& position, const engine::Quaternion& rotation, const Vector3& scale) {
    const ShapeScope scope;
    const Vector3 right = rotation * Vector3::right();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 forward = Vector3::Cross(right, up);
    DrawLine(position, position + right * scale.x, Color::red());
    DrawLine(position, position + up * scale.y, Color::green());
    DrawLine(position, position + forward * scale.z, Color::blue());
}

void DebugDraw::DrawPlane(const Vector3& pos, const Vector3& normal, float size, const Color& colour,
                          const Vector3* fwdHint, float res) {
    const ShapeScope scope;
    if (!PositiveFinite("DrawPlane", "grid spacing", res) || !Finite("DrawPlane", "size", size)) return;
    const Vector3 f = fwdHint ? *fwdHint : Vector3{0.0f, 0.0f, 1.0f};
    const Vector3 u = Vector3::Cross(normal, f).normalized();
    const Vector3 v = Vector3::Cross(u, normal).normalized();
    if (normal.magnitude() == 0.0f || u.magnitude() == 0.0f || v.magnitude() == 0.0f) return;
    const float start = -std::trunc(size * 0.5f / res) * res;
    const float end = start + size;
    if (start > end) return;
    // t = start + k res for k = 0 .. steps, counted as an integer so a long or
    // fine grid ends; the small slack keeps the last line a rounding would drop.
    const double steps = std::floor(static_cast<double>(end - start) / res * (1.0 + 1e-6) + 1e-6);
    const int lines = steps >= MAX_GRID_LINES - 1 ? MAX_GRID_LINES : static_cast<int>(steps) + 1;
    for (int k = 0; k < lines; ++k) {
        const float t = start + static_cast<float>(k) * res;
        _drawLineFunc()(pos + u * t + v * start, pos + u * t + v * end, colour);
    }
    for (int k = 0; k < lines; ++k) {
        const float t = start + static_cast<float>(k) * res;
        _drawLineFunc()(pos + u * start + v * t, pos + u * end + v * t, colour);
    }
}

void DebugDraw::DrawPlane(const Vector3& pos, const Vector3& normal, float distance, float size, const Color& colour,
                          const Vector3* fwdHint, float res) {
    const ShapeScope scope;
    const Vector3 onPlane = pos - normal * (Vector3::Dot(pos, normal) - distance);
    DrawPlane(onPlane, normal, size, colour, fwdHint, res);
}

void DebugDraw::DrawPlane4(const Vector3& pos, const engine::Vector4& plane, float size, const Color& colour,
                           const Vector3* fwdHint, float res) {
    const ShapeScope scope;
    DrawPlane(pos, Vector3{plane.x, plane.y, plane.z}, -plane.w, size, colour, fwdHint, res);
}

// ---------------------------------------------------------------------------
// 4. Boxes, stars and rectangles
// ---------------------------------------------------------------------------
namespace {

// Corners 0..7 of a box into buf: signs (x, y, z) counted in binary, x highest.
void BoxCorners(Vector3* buf, const Vector3& c, const Vector3& half, const Vector3& right, const Vector3& up,
                const Vector3& forward) {
    for (int i = 0; i < 8; ++i) {
        const float sx = (i & 4) ? 1.0f : -1.0f;
        const float sy = (i & 2) ? 1.0f : -1.0f;
        const float sz = (i & 1) ? 1.0f : -1.0f;
        buf[i] = c + right * (sx * half.x) + up * (sy * half.y) + forward * (sz * half.z);
    }
}

}  // namespace

void DebugDraw::DrawBox(const Vector3& centre, const Vector3& extents, const Color& colour,
                        const engine::Transform* tm) {
    const ShapeScope scope;
    if (!Finite("DrawBox", "extent x", extents.x) || !Finite("DrawBox", "extent y", extents.y) ||
        !Finite("DrawBox", "extent z", extents.z))
        return;
    Vector3 c = centre, e = extents, right = Vector3::right(), up = Vector3::up(), forward = Vector3::forward();
    if (tm) {
        c = tm->TransformPoint(centre);
        e = Vector3::Scale(extents, tm->lossyScale());
        right = tm->right();
        up = tm->up();
        forward = tm->forward();
    }
    Vector3* b = S().vertexBuffer;
    BoxCorners(b, c, e, right, up, forward);
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : kEdges) _drawLineFunc()(b[edge[0]], b[edge[1]], colour);
}

void DebugDraw::DrawStar(const Vector3& pos, float innerRadius, float outerRadius, const Color& colour,
                         const engine::Transform* tm) {
    const ShapeScope scope;
    if (!Finite("DrawStar", "inner radius", innerRadius) || !Finite("DrawStar", "outer radius", outerRadius)) return;
    Vector3 p = pos, scale = Vector3::one(), right = Vector3::right(), up = Vector3::up(), forward = Vector3::forward();
    if (tm) {
        p = tm->TransformPoint(pos);
        scale = tm->lossyScale();
        right = tm->right();
        up = tm->up();
        forward = tm->forward();
    }
    Vector3* b = S().vertexBuffer;
    BoxCorners(b, p, scale * innerRadius, right, up, forward);
    const Vector3 o = scale * outerRadius;
    b[8] = p - right * o.x;
    b[9] = p + right * o.x;
    b[10] = p - up * o.y;
    b[11] = p + up * o.y;
    b[12] = p - forward * o.z;
    b[13] = p + forward * o.z;
    static constexpr int kSpokes[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 4, 5},
                                          {2, 3, 6, 7}, {0, 2, 4, 6}, {1, 3, 5, 7}};
    for (int tip = 0; tip < 6; ++tip)
        for (int corner : kSpokes[tip]) _drawLineFunc()(b[corner], b[8 + tip], colour);
}

void DebugDraw::DrawRectangleXZ(const Vector3& centre, float width, float height, const Color& colour,
                                const DTransformPointFn& transformPointFn) {
    const ShapeScope scope;
    if (!Finite("DrawRectangleXZ", "width", width) || !Finite("DrawRectangleXZ", "height", height)) return;
    const float hw = width * 0.5f, hh = height * 0.5f;
    const Vector3 corners[4] = {
        Map(transformPointFn, Vector3{centre.x - hw, centre.y, centre.z - hh}),
        Map(transformPointFn, Vector3{centre.x - hw, centre.y, centre.z + hh}),
        Map(transformPointFn, Vector3{centre.x + hw, centre.y, centre.z + hh}),
        Map(transformPointFn, Vector3{centre.x + hw, centre.y, centre.z - hh}),
    };
    for (int i = 0; i < 4; ++i) _drawLineFunc()(corners[i], corners[(i + 1) % 4], colour);
}

// ---------------------------------------------------------------------------
// 5. Round shapes
// ---------------------------------------------------------------------------
namespace {

// max(ceil(2 pi r / arcLength), 4), capped; 0 when the input is refused.
int RoundSegments(const char* shape, float radius, float arcLength) {
    if (!PositiveFinite(shape, "arc length", arcLength) || !Finite(shape, "radius", radius)) return 0;
    return CeilCapped(static_cast<double>(kTwoPi) * radius / arcLength, 4, DebugDraw::MAX_ROUND_SEGMENTS);
}

Vector3 RoundPoint(const Vector3& c, float r, float a, bool xz) {
    return xz ? Vector3{c.x + std::sin(a) * r, c.y, c.z + std::cos(a) * r}
              : Vector3{c.x + std::cos(a) * r, c.y + std::sin(a) * r, c.z};
}

}  // namespace

void DebugDraw::DrawRound(const Vector3& centre, float radius, float arcLength, const Color& colour,
                          const DTransformPointFn& transformPointFn, bool xz, const char* shape) {
    const int n = RoundSegments(shape, radius, arcLength);
    if (n == 0) return;
    const float step = kTwoPi / static_cast<float>(n);
    float a = 0.0f;
    Vector3 prev = Map(transformPointFn, RoundPoint(centre, radius, a, xz));
    for (int i = 0; i < n; ++i) {
        a += step;
        const Vector3 next = Map(transformPointFn, RoundPoint(centre, radius, a, xz));
        _drawLineFunc()(prev, next, colour);
        prev = next;
    }
}

void DebugDraw::DrawCircle(const Vector3& centre, float radius, float arcLength, const Color& colour,
                           const DTransformPointFn& transformPointFn) {
    const ShapeScope scope;
    DrawRound(centre, radius, arcLength, colour, transformPointFn, false, "DrawCircle");
}

void DebugDraw::DrawCircleXZ(const Vector3& centre, float radius, float arcLength, const Color& colour,
                             const DTransformPointFn& transformPointFn) {
    const ShapeScope scope;
    DrawRound(centre, radius, arcLength, colour, transformPointFn, true, "DrawCircleXZ");
}

void DebugDraw::DrawCylinder(const Vector3& centre, float radius, float height, float arcLength, const Color& colour,
                             const DTransformPointFn& transformPointFn) {
    const ShapeScope scope;
    const int n = RoundSegments("DrawCylinder", radius, arcLength);
    if (n == 0 || !Finite("DrawCylinder", "height", height)) return;
    const Vector3 bottom{centre.x, centre.y - height * 0.5f, centre.z};
    const Vector3 top{centre.x, centre.y + height * 0.5f, centre.z};
    const float step = kTwoPi / static_cast<float>(n);
    float a = 0.0f;
    Vector3 b0 = Map(transformPointFn, RoundPoint(bottom, radius, a, true));
    Vector3 t0 = Map(transformPointFn, RoundPoint(top, radius, a, true));
    for (int i = 0; i < n; ++i) {
        a += step;
        const Vector3 b1 = Map(transformPointFn, RoundPoint(bottom, radius, a, true));
        const Vector3 t1 = Map(transformPointFn, RoundPoint(top, radius, a, true));
        _drawLineFunc()(b0, b1, colour);
        _drawLineFunc()(t0, t1, colour);
        _drawLineFunc()(b0, t0, colour);
        b0 = b1;
        t0 = t1;
    }
}

// ---------------------------------------------------------------------------
// 6. Immediate shapes
// ---------------------------------------------------------------------------

bool DebugDraw::CheckMaterial() {
    State& s = S();
    if (s.shader == nullptr) s.shader = engine::Shader::Find(kShaderName);
    if (!s.material && s.shader != nullptr) s.material = std::make_shared<engine::Material>(s.shader);
    return s.shader != nullptr && s.material != nullptr;
}

namespace {

// One colour pass: the material takes the colour, then the vertices are emitted.
template <typename Emit>
void Pass(engine::Material& m, const Color& c, int mode, Emit emit) {
    m.color(c);
    m.SetPass(0);
    engine::GL::Begin(mode);
    emit();
    engine::GL::End();
}

}  // namespace

void DebugDraw::DrawTriImmediate(const Vector3& v0, const Vector3& v1, const Vector3& v2, const Color& faceColour,
                                 const Color& edgeColour, const DTransformPointFn& transformPointFn) {
    const ShapeScope scope;
    if (!CheckMaterial()) return;
    const Vector3 p[3] = {Map(transformPointFn, v0), Map(transformPointFn, v1), Map(transformPointFn, v2)};
    engine::Material& m = *S().material;
    engine::GL::PushMatrix();
    if (faceColour.a > 0.0f)
        Pass(m, faceColour, engine::GL::TRIANGLES, [&] {
            for (const Vector3& v : p) engine::GL::Vertex(v);
        });
    if (edgeColour.a > 0.0f)
        Pass(m, edgeColour, engine::GL::LINES, [&] {
            for (int i = 0; i < 3; ++i) {
                engine::GL::Vertex(p[i]);
                engine::GL::Vertex(p[(i + 1) % 3]);
            }
        });
    engine::GL::PopMatrix();
}

void DebugDraw::DrawQuadImmediate(const Vector3& v0, const Vector3& v1, const Vector3& v2, const Vector3& v3,
                                  const Color& faceColour, const Color& edgeColour,
                                  const DTransformPointFn& transformPointFn) {
    const ShapeScope scope;
    if (!CheckMaterial()) return;
    const Vector3 p[4] = {Map(transformPointFn, v0), Map(transformPointFn, v1), Map(transformPointFn, v2),
                          Map(transformPointFn, v3)};
    engine::Material& m = *S().material;
    engine::GL::PushMatrix();
    if (faceColour.a > 0.0f)
        Pass(m, faceColour, engine::GL::QUADS, [&] {
            for (const Vector3& v : p) engine::GL::Vertex(v);
        });
    if (edgeColour.a > 0.0f)
        Pass(m, edgeColour, engine::GL::LINES, [&] {
            for (int i = 0; i < 4; ++i) {
                engine::GL::Vertex(p[i]);
                engine::GL::Vertex(p[(i + 1) % 4]);
            }
        });
    engine::GL::PopMatrix();
}

void DebugDraw::DrawCircleSectorImmediate(const Vector3& position, const engine::Quaternion& rotation,
                                          float innerRadius, float outerRadius, float startAngle, float endAngle,
                                          float maxEdgeLength, const Color& fillColour, const Color& edgeColour,
                                          const DTransformPointFn& transformPointFn) {
    const ShapeScope scope;
    constexpr const char* kShape = "DrawCircleSectorImmediate";
    if (!PositiveFinite(kShape, "maximum edge length", maxEdgeLength) ||
        !Finite(kShape, "inner radius", innerRadius) || !Finite(kShape, "outer radius", outerRadius) ||
        !Finite(kShape, "start angle", startAngle) || !Finite(kShape, "end angle", endAngle))
        return;
    if (innerRadius < 0.0f || outerRadius < 0.0f) {
        engine::Log::Error(std::string(LOG_TAG) + kShape + ": a radius below 0 (inner " +
                           engine::FloatToString(innerRadius) + ", outer " + engine::FloatToString(outerRadius) +
                           "); nothing is drawn");
        return;
    }
    if (!CheckMaterial()) return;

    const float sweep = endAngle - startAngle;
    // Counted in double and capped, so huge radii cannot overflow the conversion;
    // the fix below brings them within the buffer anyway.
    const int cap = MAX_ROUND_SEGMENTS;
    int ni = CeilCapped(static_cast<double>(std::fabs(sweep)) * innerRadius / maxEdgeLength, 0, cap) + 1;
    int no = CeilCapped(static_cast<double>(std::fabs(sweep)) * outerRadius / maxEdgeLength, 0, cap) + 1;
    const float q = static_cast<float>(ni) / static_cast<float>(no);
    if (ni + no > _vertexBufferSize) {
        // Both arcs keep at least one vertex (an outer count of 0 would read past the arcs).
        no = std::max(static_cast<int>(std::floor(static_cast<float>(_vertexBufferSize) / (q + 1.0f))), 1);
        ni = std::max(static_cast<int>(std::floor(q * static_cast<float>(no))), 1);
        if (ni + no > _vertexBufferSize) {
            engine::Log::Warning("[DebugDraw.DrawCircleSectorImmediate] Vertex buffer still too small after attempted fix");
            return;
        }
    }

    // Inner arc at 0 .. ni-1, outer arc at ni .. ni+no-1; an arc of one vertex
    // sits at the start angle (an inner radius of 0 puts it at the centre).
    Vector3* b = S().vertexBuffer;
    const auto arc = [&](int first, int count, float radius) {
        const float step = count > 1 ? sweep / static_cast<float>(count - 1) : 0.0f;
        for (int i = 0; i < count; ++i) {
            const float a = startAngle + step * static_cast<float>(i);
            const Vector3 local{std::cos(a) * radius, std::sin(a) * radius, 0.0f};
            b[first + i] = Map(transformPointFn, rotation * local + position);
        }
    };
    arc(0, ni, innerRadius);
    arc(ni, no, outerRadius);

    engine::Material& m = *S().material;
    engine::GL::PushMatrix();
    if (fillColour.a > 0.0f)
        Pass(m, fillColour, engine::GL::TRIANGLES, [&] {
            int p = 0;
            for (int j = 0; j + 1 < no; ++j) {
                const float qj = q * static_cast<float>(j);
                int k = static_cast<int>(std::ceil(qj));
                if (k >= ni) k = static_cast<int>(std::floor(qj));
                if (k >= ni) {
                    engine::Log::Warning(
                        "[DebugDraw.DrawCircleSectorImmediate] Inner vertex overflow for outer vertex " +
                        std::to_string(j));
                    break;
                }
                if (k != p) {
                    engine::GL::Vertex(b[ni + j]);
                    engine::GL::Vertex(b[p]);
                    engine::GL::Vertex(b[k]);
                }
                engine::GL::Vertex(b[ni + j]);
                engine::GL::Vertex(b[k]);
                engine::GL::Vertex(b[ni + j + 1]);
                p = k;
            }
        });
    if (edgeColour.a > 0.0f)
        Pass(m, edgeColour, engine::GL::LINES, [&] {
            const auto line = [&](int i, int j) {
                engine::GL::Vertex(b[i]);
                engine::GL::Vertex(b[j]);
            };
            for (int i = 0; i + 1 < ni; ++i) line(i, i + 1);
            for (int j = 0; j + 1 < no; ++j) line(ni + j, ni + j + 1);
            line(0, ni);
            line(ni - 1, ni + no - 1);
        });
    engine::GL::PopMatrix();
}

}  // namespace TrelkEngine
