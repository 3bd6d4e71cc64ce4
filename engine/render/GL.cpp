/*
 * Collects vertices between Begin and End, expands them to plain line or triangle lists and draws
 * them with the current matrices and pass state. All of it lives in one shared state. BeginContext
 * sets the matrices and pass for a stretch of drawing, and EndContext drops whatever is
 * unfinished. Colour and texture coordinates are outside that cycle: they persist from one Begin
 * to the next, and across contexts.
 */
#include "engine/render/GL.h"

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/DrawStates.h"

namespace engine {
namespace {

struct MatrixPair {
    Matrix4x4 modelview, projection;
};

struct State {
    bool context = false;
    MatrixPair m{Matrix4x4::identity(), Matrix4x4::identity()};
    std::vector<MatrixPair> stack;
    int mode = 0;  // 0: not inside Begin
    bool badMode = false;
    std::vector<ImmediateVertex> verts;
    // Kept between draws, like verts, because clearing a vector keeps its capacity for the next
    // batch.
    std::vector<ImmediateVertex> expanded;
    engine::Color color = engine::Color::white();
    Vector2 uv;
    DrawState pass = detail::VertexColorState();
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("GL", [] { GL::ResetForTests(); });
    return s;
}

}  // namespace

void GL::Begin(int mode) {
    State& s = S();
    s.verts.clear();
    s.badMode = !(mode == LINES || mode == LINE_STRIP || mode == TRIANGLES || mode == TRIANGLE_STRIP || mode == QUADS);
    if (s.badMode) Log::Error("GL.Begin: unknown mode");
    // An unknown mode is stored too; badMode makes End discard its vertices.
    s.mode = mode;
}

void GL::Color(const engine::Color& c) { S().color = c; }
void GL::TexCoord2(float u, float v) { S().uv = {u, v}; }

void GL::Vertex3(float x, float y, float z) {
    State& s = S();
    if (s.mode == 0) return;
    // Colour and texture coordinate are copied into the vertex, so they must be set before it.
    s.verts.push_back(ImmediateVertex{{x, y, z}, s.color, s.uv});
}

void GL::End() {
    State& s = S();
    const int mode = s.mode;
    // Leaves the Begin block before any early return, so a second End finds mode 0 and draws
    // nothing.
    s.mode = 0;
    if (mode == 0 || s.badMode || !s.context || s.verts.empty()) {
        s.verts.clear();
        return;
    }
    // Strips and quads become the two primitive lists a device draws.
    auto& v = s.verts;
    auto& e = s.expanded;
    e.clear();
    PrimitiveTopology topo = PrimitiveTopology::Triangles;
    switch (mode) {
        case LINES:
            topo = PrimitiveTopology::Lines;
            // The bound drops an incomplete last primitive: five vertices give two lines. The
            // other cases do the same.
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) e.insert(e.end(), {v[i], v[i + 1]});
            break;
        case LINE_STRIP:
            topo = PrimitiveTopology::Lines;
            for (std::size_t i = 0; i + 1 < v.size(); ++i) e.insert(e.end(), {v[i], v[i + 1]});
            break;
        case TRIANGLES:
            for (std::size_t i = 0; i + 2 < v.size(); i += 3) e.insert(e.end(), {v[i], v[i + 1], v[i + 2]});
            break;
        case TRIANGLE_STRIP:
            for (std::size_t i = 0; i + 2 < v.size(); ++i) {
                // Odd triangles swap their first two vertices so that all wind the same way:
                // vertices 0 to 3 give (0, 1, 2) and (2, 1, 3).
                if (i % 2 == 0) e.insert(e.end(), {v[i], v[i + 1], v[i + 2]});
                else e.insert(e.end(), {v[i + 1], v[i], v[i + 2]});
            }
            break;
        case QUADS:
            // Each quad is split along the diagonal from its first to its third corner, (0, 1, 2)
            // and (0, 2, 3), so four vertices become six.
            for (std::size_t i = 0; i + 3 < v.size(); i += 4)
                e.insert(e.end(), {v[i], v[i + 1], v[i + 2], v[i], v[i + 2], v[i + 3]});
            break;
        default: break;
    }
    v.clear();
    if (e.empty()) return;
    // The matrices are read here and not in Vertex3, so a change made between Begin and End
    // affects the whole batch.
    detail::DrawImmediateNow(topo, e.data(), e.size(), s.m.projection * s.m.modelview, s.pass);
}

void GL::PushMatrix() { S().stack.push_back(S().m); }

void GL::PopMatrix() {
    State& s = S();
    if (s.stack.empty()) return;
    s.m = s.stack.back();
    s.stack.pop_back();
}

void GL::LoadIdentity() { S().m.modelview = Matrix4x4::identity(); }

void GL::LoadOrtho() {
    S().m.projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    S().m.modelview = Matrix4x4::identity();
}

void GL::LoadPixelMatrix() {
    LoadPixelMatrix(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()));
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    S().m.projection = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 100.0f);
    S().m.modelview = Matrix4x4::identity();
}

void GL::LoadProjectionMatrix(const Matrix4x4& m) { S().m.projection = m; }
// Multiplied on the right, so the newest matrix acts on vertices first, before those already
// loaded.
void GL::MultMatrix(const Matrix4x4& m) { S().m.modelview = S().m.modelview * m; }
Matrix4x4 GL::modelview() { return S().m.modelview; }
void GL::modelview(const Matrix4x4& m) { S().m.modelview = m; }

// Keeps the derived state and not the material; it holds until the next call or the next
// BeginContext.
void GL::SetPassMaterial(const Material& m) { S().pass = detail::StateFor(m); }

void GL::BeginContext(const Matrix4x4& view, const Matrix4x4& projection) {
    State& s = S();
    s.context = true;
    s.m = {view, projection};
    // Pushes left over from earlier can't be popped into this context.
    s.stack.clear();
    s.pass = detail::VertexColorState();
}

void GL::EndContext() {
    State& s = S();
    s.context = false;
    s.stack.clear();
    s.mode = 0;
    s.verts.clear();
}

bool GL::inContext() { return S().context; }

void GL::ResetForTests() {
    State& s = S();
    s = State{};
}

}  // namespace engine
