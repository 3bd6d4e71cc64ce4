// OpenGL 3.3 core device.
//
// Index
//   1. Programs
//   2. Resources: textures, meshes, streaming buffers, the frame buffer
//   3. Frame and camera
//   4. Draws
//   5. Read-back

#include "engine/render/GLRenderDevice.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------
// 1. Programs
// ---------------------------------------------------------------------------

constexpr const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uTexST.zw + uTexST.xy;
    vColor = aColor;
}
)";

// The three modes share one program, and uMode picks the colour terms. A zero-length normal stays
// zero instead of being normalised, since dividing by its length would give undefined values. In
// lit mode such a vertex gets d = 0, so only the ambient term lights it.
constexpr const char* kMeshFS = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uMode;          // 0 lit, 1 unlit, 2 vertex colour
uniform vec3 uLightDir;     // towards the light, world space
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUV) * uColor;
    if (uMode == 2) c *= vColor;
    if (uMode == 0) {
        vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
        float d = max(dot(n, normalize(uLightDir)), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    fragColor = c;
}
)";

// Positions arrive in window pixels and uProj maps them to clip space. z is fixed at 0, so the
// order of the draws alone decides what covers what.
constexpr const char* kScreenVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// The clip test compares gl_FragCoord, whose origin is the bottom-left corner, with uClip, so both
// must use the same pixel space. With xMin = 100 and uSoft.x = 10, a fragment at x = 104.5 lies
// 4.5 pixels inside and keeps 0.45 of its alpha. A softness of 0 skips the fade on that axis,
// which also avoids a division by zero.
constexpr const char* kScreenFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uClipOn;
uniform vec4 uClip;   // xMin, yMin, xMax, yMax in window pixels
uniform vec2 uSoft;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    if (uClipOn != 0) {
        vec2 p = gl_FragCoord.xy;
        if (p.x < uClip.x || p.y < uClip.y || p.x > uClip.z || p.y > uClip.w) discard;
        // Soft edges fade alpha to zero at the clip border.
        vec2 inside = min(p - uClip.xy, uClip.zw - p);
        if (uSoft.x > 0.0) c.a *= clamp(inside.x / uSoft.x, 0.0, 1.0);
        if (uSoft.y > 0.0) c.a *= clamp(inside.y / uSoft.y, 0.0, 1.0);
    }
    fragColor = c;
}
)";

// Returns 0 on failure, after logging the driver's message and deleting the shader object. On
// success the caller owns the shader and must delete it.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        // The buffer starts zeroed and its last byte is kept out of the call, so the text is
        // terminated even if the driver writes nothing.
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        Log::Error(std::string("GL shader compile failed: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two sources, or returns 0 with nothing left allocated. Both stages are
// compiled before either result is tested, so errors in both reach the log in one run.
GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        Log::Error(std::string("GL program link failed: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Init fills the locations once the program has linked; until then only id has a defined value. A
// uniform that the linker dropped has location -1, which the glUniform calls ignore.
struct MeshProgram {
    GLuint id = 0;
    GLint mvp, normalMat, texST, tex, color, mode, lightDir, lightColor, ambient;
};

struct ScreenProgram {
    GLuint id = 0;
    GLint proj, tex, clipOn, clip, soft;
};

// The GL copy of one texture and the source version it was uploaded from.
struct GpuTexture {
    GLuint id = 0;
    // The initial 0 doesn't mean up to date: TextureFor also tests id, so a source whose version
    // is 0 is still uploaded on first use.
    std::uint64_t version = 0;
};

// One sub-mesh's range in the shared index buffer. The count is taken after quads are split into
// triangles, so it can differ from the source's index count: 4 quad indices give a count of 6.
struct GpuSubMesh {
    GLsizei offset = 0;  // in indices
    GLsizei count = 0;
    GLenum mode = GL_TRIANGLES;
};

// All sub-meshes share one vertex buffer and one index buffer, and subs is indexed by the source's
// sub-mesh number.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t version = 0;
    std::vector<GpuSubMesh> subs;
};

// Mesh vertex layout: position, normal, uv, colour.
constexpr int kMeshFloats = 12;

}  // namespace

// The device's state and its GL object caches. The caches are filled on first use by a draw and
// refreshed when a source's version differs from the stored one.
struct GLRenderDevice::Impl {
    GraphicsInfo info;
    bool ready = false;
    MeshProgram mesh;
    ScreenProgram screen;
    GLuint whiteTex = 0;
    // Both caches are keyed by address and don't own the source objects. An entry has to be
    // released before its object's address is reused, or a new object there could match the old
    // version number and draw with the old data.
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    GLuint immVao = 0, immVbo = 0;
    GLuint scrVao = 0, scrVbo = 0, scrEbo = 0;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int fbWidth = 0, fbHeight = 0;
    // True once EndFrame has completed a frame at the current size; a resize sets it back to
    // false.
    bool hasFrame = false;
    // The last setup given to BeginCamera. DrawMesh takes its matrices, UseMeshProgram its
    // lighting and DrawScreen the viewport it restores.
    CameraSetup camera;
    // The scratch vectors are cleared but not freed between uploads, so their capacity is reused
    // by later meshes.
    std::vector<float> scratch;
    std::vector<std::uint32_t> indexScratch;

    // -----------------------------------------------------------------------
    // 2. Resources
    // -----------------------------------------------------------------------

    GLuint TextureFor(const Texture* t) {
        // A null pointer or a texture that isn't a Texture2D fails the cast and draws as plain
        // white.
        const auto* t2 = dynamic_cast<const Texture2D*>(t);
        if (!t2) return whiteTex;
        // The lookup inserts an entry with id 0 for a texture not seen before, and the id test
        // below then creates its GL object.
        GpuTexture& g = textures[t];
        if (g.id != 0 && g.version == t2->version()) return g.id;
        if (g.id == 0) glGenTextures(1, &g.id);
        g.version = t2->version();
        glBindTexture(GL_TEXTURE_2D, g.id);
        // Rows are tightly packed. An Alpha8 texture 5 pixels wide has 5-byte rows, while GL's
        // default alignment of 4 would step 8 bytes per row and skew the image.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t2->format() == TextureFormat::Alpha8) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t2->width(), t2->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         t2->rawData().data());
            // Coverage in alpha, white elsewhere: a glyph takes its quad's colour.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t2->rawData().data());
            // The swizzle belongs to the texture object and survives a new upload, so it is set
            // back explicitly in case this object held Alpha8 data before.
            const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        // Mip levels are built only when the trilinear filter will sample them. They are derived
        // from level 0, so this has to follow the upload.
        const bool mips = t2->mipmapped() && t2->filterMode() == FilterMode::Trilinear;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        const GLint mag = t2->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // A mipmap filter without a full chain of levels would make the texture incomplete, so
        // without mips the minifying filter equals the magnifying one.
        const GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        // Wrap modes other than Clamp repeat. Filter and wrap are applied only during an upload,
        // so a change to them takes effect here once version() differs.
        const GLint wrap = t2->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return g.id;
    }

    // Records the interleaved layout in the bound vertex array, reading from the bound array
    // buffer, so both must be bound first. The stride is 12 floats, or 48 bytes, with the
    // attributes at bytes 0, 12, 24 and 32. It must match the order in which MeshFor packs a
    // vertex and the locations in kMeshVS.
    static void MeshAttributes() {
        const auto stride = static_cast<GLsizei>(kMeshFloats * sizeof(float));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    }

    // Returns the mesh's GL copy, rebuilding both buffers in full when the version differs. The
    // reference stays valid while other meshes are added, because unordered_map doesn't move its
    // elements, but ReleaseMesh ends it. A rebuild leaves the vertex array bound and a cache hit
    // binds nothing, so callers bind it themselves.
    GpuMesh& MeshFor(const Mesh& m) {
        GpuMesh& g = meshes[&m];
        if (g.vao != 0 && g.version == m.version()) return g;
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            // The element buffer binding is stored in the vertex array, so it must be made while
            // that array is bound. Later draws then need only the vertex array.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
            MeshAttributes();
        }
        g.version = m.version();
        const auto& v = m.vertices();
        const auto& n = m.normals();
        const auto& uv = m.uv();
        const auto& col = m.colors();
        scratch.clear();
        scratch.reserve(v.size() * kMeshFloats);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Attribute lists shorter than the vertex list are filled up: zero normal, zero uv and
            // white colour. White leaves the vertex colour product unchanged, and a zero normal
            // gives ambient light only.
            const Vector3 nn = i < n.size() ? n[i] : Vector3::zero();
            const Vector2 tt = i < uv.size() ? uv[i] : Vector2::zero();
            const Color cc = i < col.size() ? col[i] : Color::white();
            scratch.insert(scratch.end(), {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, tt.x, tt.y, cc.r, cc.g, cc.b, cc.a});
        }
        indexScratch.clear();
        g.subs.clear();
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const auto& idx = m.GetTriangles(s);
            GpuSubMesh sub;
            // The range starts where the previous sub-mesh ended. Six triangle indices followed by
            // one quad give offsets 0 and 6, each with a count of 6.
            sub.offset = static_cast<GLsizei>(indexScratch.size());
            switch (m.GetTopology(s)) {
                case MeshTopology::Triangles:
                    for (int i : idx) indexScratch.push_back(static_cast<std::uint32_t>(i));
                    break;
                case MeshTopology::Lines:
                    sub.mode = GL_LINES;
                    for (int i : idx) indexScratch.push_back(static_cast<std::uint32_t>(i));
                    break;
                case MeshTopology::Quads:
                    // Each quad becomes two triangles sharing the diagonal from corner 0 to corner
                    // 2: 10, 11, 12, 13 turns into 10, 11, 12 and 10, 12, 13, which keeps the
                    // winding. Up to three leftover indices at the end are dropped.
                    for (std::size_t q = 0; q + 3 < idx.size(); q += 4)
                        for (std::size_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                            indexScratch.push_back(static_cast<std::uint32_t>(idx[q + k]));
                    break;
            }
            sub.count = static_cast<GLsizei>(indexScratch.size()) - sub.offset;
            // Empty sub-meshes are stored as well, so that positions in subs keep matching the
            // source's numbering.
            g.subs.push_back(sub);
        }
        // With the mesh's own vertex array bound, the element upload below goes to its ebo. The
        // array buffer binding isn't part of that state and needs its own bind.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch.size() * sizeof(std::uint32_t)),
                     indexScratch.data(), GL_STATIC_DRAW);
        return g;
    }

    // Creates the frame buffer on first use and gives it new storage when the size changes; a call
    // with the current size returns at once, without binding anything.
    void EnsureFramebuffer(int w, int h) {
        if (fbo != 0 && w == fbWidth && h == fbHeight) return;
        if (fbo == 0) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colorRb);
            glGenRenderbuffers(1, &depthRb);
        }
        fbWidth = w;
        fbHeight = h;
        // New storage has undefined contents, so ReadPixels must refuse until EndFrame has run
        // again.
        hasFrame = false;
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        // Depth and stencil share one packed buffer, which is why it goes on the combined
        // attachment point below.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GL: the frame buffer is incomplete");
    }

    // -----------------------------------------------------------------------
    // 4. Draw state
    // -----------------------------------------------------------------------

    static void ApplyState(const DrawState& s) {
        if (s.blend == BlendMode::Alpha) {
            glEnable(GL_BLEND);
            // Colour blends by source alpha, while alpha accumulates coverage. Drawing alpha 0.5
            // over an opaque pixel gives 0.5 + 1 * 0.5 = 1; using the colour factors for alpha too
            // would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        if (s.depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        // Equal depth passes, so the same geometry can be drawn again over itself with the same
        // transform.
        glDepthFunc(GL_LEQUAL);
        // GL writes no depth while the depth test is off, so depthWrite matters only together with
        // depthTest. The mask also governs glClear, which is why the clears in BeginFrame and
        // BeginCamera turn it on first.
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }

    // Sets up everything a mesh draw needs except its geometry. The lighting comes from the stored
    // camera, so BeginCamera has to run before the draws that depend on it.
    void UseMeshProgram(const DrawState& s, const Matrix4x4& mvp, const Matrix4x4& model) {
        glUseProgram(mesh.id);
        glUniformMatrix4fv(mesh.mvp, 1, GL_FALSE, mvp.m);
        // Normals go through the inverse transpose of the model's linear part.
        const Matrix4x4 nm = model.inverse().transpose();
        // Takes the upper-left 3x3 part of the column-major matrix, skipping elements 3, 7 and 11.
        // For a model scaled by 2 along x, normals are scaled by 0.5 along x, which keeps them
        // perpendicular to the stretched surface; the fragment shader restores unit length.
        const float n3[9] = {nm.m[0], nm.m[1], nm.m[2], nm.m[4], nm.m[5], nm.m[6], nm.m[8], nm.m[9], nm.m[10]};
        glUniformMatrix3fv(mesh.normalMat, 1, GL_FALSE, n3);
        glUniform4f(mesh.texST, s.textureOffset.x, s.textureOffset.y, s.textureScale.x, s.textureScale.y);
        glUniform4f(mesh.color, s.color.r, s.color.g, s.color.b, s.color.a);
        // These numbers must match the uMode tests in kMeshFS. Programs other than Lit and Unlit
        // use mode 2, the vertex colour path.
        glUniform1i(mesh.mode, s.program == ShaderProgram::Lit ? 0 : (s.program == ShaderProgram::Unlit ? 1 : 2));
        const Lighting& l = camera.lighting;
        glUniform3f(mesh.lightDir, l.directionToLight.x, l.directionToLight.y, l.directionToLight.z);
        glUniform3f(mesh.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
        glUniform3f(mesh.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        glActiveTexture(GL_TEXTURE0);
        // The unit is selected before this line because TextureFor may itself bind and upload on
        // the active unit. Without a texture, white makes the product equal to the draw colour.
        glBindTexture(GL_TEXTURE_2D, s.texture ? TextureFor(s.texture) : whiteTex);
        glUniform1i(mesh.tex, 0);
        ApplyState(s);
    }

    // Deletes the GL objects held here, so the context must still be current. The caches are
    // cleared, but the other ids keep their old values, so it is meant to run once, from the
    // destructor.
    void Destroy() {
        for (auto& [t, g] : textures) glDeleteTextures(1, &g.id);
        textures.clear();
        for (auto& [m, g] : meshes) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ebo);
        }
        meshes.clear();
        if (mesh.id) glDeleteProgram(mesh.id);
        if (screen.id) glDeleteProgram(screen.id);
        if (whiteTex) glDeleteTextures(1, &whiteTex);
        const GLuint vaos[2] = {immVao, scrVao};
        glDeleteVertexArrays(2, vaos);
        const GLuint bufs[3] = {immVbo, scrVbo, scrEbo};
        glDeleteBuffers(3, bufs);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        const GLuint rbs[2] = {colorRb, depthRb};
        glDeleteRenderbuffers(2, rbs);
    }
};

GLRenderDevice::GLRenderDevice() : impl_(std::make_unique<Impl>()) {}

GLRenderDevice::~GLRenderDevice() {
    if (impl_->ready) impl_->Destroy();
}

// Runs once before any drawing: checks the version, links the programs, then builds the white
// texture and the two streaming vertex arrays. The draw methods do nothing until ready is set at
// the end.
bool GLRenderDevice::Init() {
    Impl& d = *impl_;
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33 and 4.1 is 41.
    if (epoxy_gl_version() < 33) {
        Log::Error("GL: OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        return false;
    }
    d.mesh.id = Link(kMeshVS, kMeshFS);
    d.screen.id = Link(kScreenVS, kScreenFS);
    if (!d.mesh.id || !d.screen.id) return false;
    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    d.mesh.mvp = u(d.mesh.id, "uMVP");
    d.mesh.normalMat = u(d.mesh.id, "uNormalMat");
    d.mesh.texST = u(d.mesh.id, "uTexST");
    d.mesh.tex = u(d.mesh.id, "uTex");
    d.mesh.color = u(d.mesh.id, "uColor");
    d.mesh.mode = u(d.mesh.id, "uMode");
    d.mesh.lightDir = u(d.mesh.id, "uLightDir");
    d.mesh.lightColor = u(d.mesh.id, "uLightColor");
    d.mesh.ambient = u(d.mesh.id, "uAmbient");
    d.screen.proj = u(d.screen.id, "uProj");
    d.screen.tex = u(d.screen.id, "uTex");
    d.screen.clipOn = u(d.screen.id, "uClipOn");
    d.screen.clip = u(d.screen.id, "uClip");
    d.screen.soft = u(d.screen.id, "uSoft");

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &d.whiteTex);
    glBindTexture(GL_TEXTURE_2D, d.whiteTex);
    // A single white texel lets untextured draws use the same shaders, since multiplying by white
    // changes nothing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Immediate vertices: position, colour, uv (the normal attribute stays at its default).
    glGenVertexArrays(1, &d.immVao);
    glGenBuffers(1, &d.immVbo);
    glBindVertexArray(d.immVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.immVbo);
    const auto is = static_cast<GLsizei>(sizeof(ImmediateVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offsetof(ImmediateVertex, position)));
    // Slots 3 and 2 are the colour and uv locations of kMeshVS, so immediate vertices run through
    // the mesh program although their fields are ordered differently.
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offsetof(ImmediateVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offsetof(ImmediateVertex, uv)));
    glDisableVertexAttribArray(1);
    // A disabled attribute reads the context's current value for that slot, which isn't stored in
    // the vertex array. Zero here means that lit immediate draws receive ambient light only.
    glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);

    glGenVertexArrays(1, &d.scrVao);
    glGenBuffers(1, &d.scrVbo);
    glGenBuffers(1, &d.scrEbo);
    glBindVertexArray(d.scrVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.scrVbo);
    // Bound while scrVao is current, so the vertex array remembers it; DrawScreen uploads its
    // indices without binding this buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.scrEbo);
    const auto ss = static_cast<GLsizei>(sizeof(ScreenVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, color)));
    glBindVertexArray(0);

    // Front faces wind clockwise on screen (see Mesh.h).
    glFrontFace(GL_CW);

    auto str = [](GLenum e) {
        // glGetString returns null on an error, and a std::string can't be built from null.
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "");
    };
    GraphicsInfo& gi = d.info;
    gi.graphicsDeviceName = str(GL_RENDERER);
    gi.graphicsDeviceVendor = str(GL_VENDOR);
    gi.graphicsDeviceVersion = "OpenGL " + str(GL_VERSION);
    gi.graphicsDeviceType = GraphicsDeviceType::OpenGLCore;
    gi.graphicsShaderLevel = 33;
    GLint maxTex = 0, maxDraw = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &maxDraw);
    gi.maxTextureSize = maxTex;
    gi.supportedRenderTargetCount = maxDraw;
    gi.supports3DTextures = true;
    gi.supportsRenderTextures = true;
    gi.supportsRenderToCubemap = true;
    gi.supportsImageEffects = true;
    gi.supportsComputeShaders = false;  // not in a 3.3 core context
    gi.npotSupport = NPOTSupport::Full;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
        // The driver answers in kilobytes and the field is kept in megabytes: 8388608 becomes
        // 8192. Without the extension the field keeps its default.
        gi.graphicsMemorySize = kb / 1024;
    }
    // The error flag is sticky, so one check at the end covers the calls above, along with any
    // error already pending when Init began.
    d.ready = glGetError() == GL_NO_ERROR;
    if (!d.ready) Log::Error("GL: set-up reported an error");
    return d.ready;
}

const GraphicsInfo& GLRenderDevice::info() const { return impl_->info; }

// ---------------------------------------------------------------------------
// 3. Frame and camera
// ---------------------------------------------------------------------------

void GLRenderDevice::BeginFrame(int width, int height) {
    Impl& d = *impl_;
    d.EnsureFramebuffer(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, width, height);
    // The scissor test and the depth mask both limit glClear, so they are reset before the whole
    // frame is cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderDevice::BeginCamera(const CameraSetup& setup) {
    Impl& d = *impl_;
    // Kept for the draws that follow, until the next BeginCamera replaces it.
    d.camera = setup;
    // The casts drop fractions, so a viewport edge at 99.7 becomes 99.
    const auto x = static_cast<GLint>(setup.viewport.x), y = static_cast<GLint>(setup.viewport.y);
    const auto w = static_cast<GLsizei>(setup.viewport.width), h = static_cast<GLsizei>(setup.viewport.height);
    glViewport(x, y, w, h);
    GLbitfield mask = 0;
    if (setup.clearColor) mask |= GL_COLOR_BUFFER_BIT;
    if (setup.clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
    // glClear ignores the viewport, so the scissor rectangle has to confine it. With neither flag
    // set, the camera draws over what is already there.
    if (mask) {
        // Clear only this camera's rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glDepthMask(GL_TRUE);
        const Color& c = setup.background;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(mask);
        // Left on, the scissor would also cut later draws and the copy in EndFrame.
        glDisable(GL_SCISSOR_TEST);
    }
}

// ---------------------------------------------------------------------------
// 4. Draws
// ---------------------------------------------------------------------------

void GLRenderDevice::DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, const DrawState& state) {
    Impl& d = *impl_;
    if (!d.ready || mesh.vertexCount() == 0) return;
    GpuMesh& g = d.MeshFor(mesh);
    // The index is checked against the uploaded list, so an out-of-range sub-mesh draws nothing.
    if (subMesh < 0 || subMesh >= static_cast<int>(g.subs.size())) return;
    const GpuSubMesh& sub = g.subs[static_cast<std::size_t>(subMesh)];
    if (sub.count == 0) return;
    // Matrices apply from right to left: model to world, world to view, then projection.
    const Matrix4x4 mvp = d.camera.projection * d.camera.view * model;
    d.UseMeshProgram(state, mvp, model);
    glBindVertexArray(g.vao);
    // The last argument is a byte offset into the bound index buffer: an offset of 6 indices is 24
    // bytes.
    glDrawElements(sub.mode, sub.count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(sub.offset) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

// The caller supplies the complete transform, so the stored camera's matrices aren't used here.
// The identity model only feeds the normal matrix.
void GLRenderDevice::DrawImmediate(PrimitiveTopology topology, const ImmediateVertex* vertices, std::size_t count,
                                   const Matrix4x4& mvp, const DrawState& state) {
    Impl& d = *impl_;
    if (!d.ready || count == 0) return;
    d.UseMeshProgram(state, mvp, Matrix4x4::identity());
    glBindVertexArray(d.immVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.immVbo);
    // Replaces the whole store on each call, so the driver can hand out fresh memory while an
    // earlier draw still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(ImmediateVertex)), vertices, GL_STREAM_DRAW);
    glDrawArrays(topology == PrimitiveTopology::Lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

// Draws indexed triangles in window pixels over the whole frame, whatever viewport the camera has.
// It changes the blend, depth and cull state without restoring it; mesh draws set their own
// through ApplyState.
void GLRenderDevice::DrawScreen(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                                std::size_t indexCount, const Texture* texture, const ScreenClip& clip) {
    Impl& d = *impl_;
    if (!d.ready || vertexCount == 0 || indexCount == 0) return;
    glViewport(0, 0, d.fbWidth, d.fbHeight);
    glUseProgram(d.screen.id);
    // The origin is the bottom-left corner with y up, which agrees with gl_FragCoord in the clip
    // test. In an 800x600 frame the point (400, 300) lands at the centre, (0, 0) in clip space.
    const Matrix4x4 proj = Matrix4x4::Ortho(0.0f, static_cast<float>(d.fbWidth), 0.0f,
                                            static_cast<float>(d.fbHeight), -1.0f, 1.0f);
    glUniformMatrix4fv(d.screen.proj, 1, GL_FALSE, proj.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? d.TextureFor(texture) : d.whiteTex);
    glUniform1i(d.screen.tex, 0);
    glUniform1i(d.screen.clipOn, clip.enabled ? 1 : 0);
    // Sent even when clipping is off; the shader then ignores both the rectangle and the softness.
    glUniform4f(d.screen.clip, clip.rect.xMin(), clip.rect.yMin(), clip.rect.xMax(), clip.rect.yMax());
    glUniform2f(d.screen.soft, clip.softness.x, clip.softness.y);
    DrawState st;
    st.blend = BlendMode::Alpha;
    st.cull = CullMode::Off;
    st.depthTest = false;
    st.depthWrite = false;
    Impl::ApplyState(st);
    glBindVertexArray(d.scrVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.scrVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(ScreenVertex)), vertices,
                 GL_STREAM_DRAW);
    // Goes to scrEbo through the vertex array bound above, so that bind must come first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Back to the camera's viewport for any drawing after this.
    const Rect& vp = d.camera.viewport;
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
}

void GLRenderDevice::EndFrame() {
    Impl& d = *impl_;
    if (d.fbo == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies pixel for pixel to the window's buffer. The device's own buffer keeps its contents,
    // which is what lets ReadPixels work after the frame has ended.
    glBlitFramebuffer(0, 0, d.fbWidth, d.fbHeight, 0, 0, d.fbWidth, d.fbHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.hasFrame = true;
}

// ---------------------------------------------------------------------------
// 5. Read-back and release
// ---------------------------------------------------------------------------

bool GLRenderDevice::ReadPixels(Texture2D& out) {
    Impl& d = *impl_;
    if (!d.hasFrame || d.fbo == 0) return false;
    // The target is resized to the frame before its storage is handed to GL, since glReadPixels
    // writes width * height * 4 bytes.
    if (!out.Reinitialize(d.fbWidth, d.fbHeight, TextureFormat::RGBA32)) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows come bottom first, as textures store them.
    glReadPixels(0, 0, d.fbWidth, d.fbHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.rawDataMutable().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // A screen has no transparency; the frame's alpha is only blending bookkeeping.
    auto& px = out.rawDataMutable();
    // Alpha is the fourth byte of each pixel, so the loop visits bytes 3, 7, 11 and so on.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    out.Apply();
    // Also returns false for an error left pending by an earlier GL call.
    return glGetError() == GL_NO_ERROR;
}

// Drops the cached copy; a texture that was never drawn has no entry and is ignored. Drawing it
// again simply uploads it anew.
void GLRenderDevice::ReleaseTexture(const Texture& texture) {
    auto it = impl_->textures.find(&texture);
    if (it == impl_->textures.end()) return;
    glDeleteTextures(1, &it->second.id);
    impl_->textures.erase(it);
}

// Frees the vertex array and both buffers before erasing the entry that holds their ids.
// References returned by MeshFor for this mesh end here.
void GLRenderDevice::ReleaseMesh(const Mesh& mesh) {
    auto it = impl_->meshes.find(&mesh);
    if (it == impl_->meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    impl_->meshes.erase(it);
}

}  // namespace engine
