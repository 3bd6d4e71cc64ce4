#pragma once
// Immediate-mode drawing: Begin, vertices with colours, End. The vertices go
// through the current modelview and projection matrices with the material of
// the last Material::SetPass (vertex colours when none was set).
//
// Drawing happens only while a frame renders: inside Camera::onPostRender the
// matrices start as that camera's view and projection; in the UI, GUI and
// end-of-frame parts of the frame they start as the pixel matrix (origin
// bottom-left) with an identity modelview. Outside a frame, End draws nothing.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
struct DrawState;

struct GL {
    static constexpr int LINES = 1;
    static constexpr int LINE_STRIP = 2;
    static constexpr int TRIANGLES = 4;
    static constexpr int TRIANGLE_STRIP = 5;
    static constexpr int QUADS = 7;

    // A mode other than the five above is ignored (with an error) until End.
    static void Begin(int mode);
    static void End();
    static void Color(const engine::Color& c);
    static void TexCoord2(float u, float v);
    static void TexCoord(const Vector3& uv) { TexCoord2(uv.x, uv.y); }
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& v) { Vertex3(v.x, v.y, v.z); }

    // Saves and restores both matrices (a pop without a push is ignored).
    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    // Projection (0, 0) .. (1, 1) with an identity modelview.
    static void LoadOrtho();
    // Projection in screen pixels, origin bottom-left, with an identity modelview.
    static void LoadPixelMatrix();
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    static void LoadProjectionMatrix(const Matrix4x4& m);
    static void MultMatrix(const Matrix4x4& m);
    static Matrix4x4 modelview();
    static void modelview(const Matrix4x4& m);

    // ---- for the renderer ----
    static void SetPassMaterial(const Material& m);
    // Starts a drawing context with these matrices (a camera's, or the pixel matrix).
    static void BeginContext(const Matrix4x4& view, const Matrix4x4& projection);
    static void EndContext();
    static bool inContext();
    static void ResetForTests();
};

}  // namespace engine
