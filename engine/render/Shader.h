#pragma once
// Shaders are looked up by name. Each name maps to one of the renderer's
// built-in programs plus the blend and depth settings it draws with.
//
// Built in: "Standard" (lit by the directional light), "Unlit/Color",
// "Unlit/Texture", "Unlit/Transparent", "Sprites/Default" (vertex colour times
// texture, blended), "UI/Default", "Lines" and "Hidden/Internal-Colored" (vertex
// colour, blended, for immediate-mode lines) and "DebugDrawShader" (the debug
// drawing shader: material colour, blended, no depth write).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

enum class ShaderProgram : std::uint8_t {
    Lit,          // texture * colour * (ambient + diffuse light)
    Unlit,        // texture * colour
    VertexColor,  // texture * colour * vertex colour
};

enum class BlendMode : std::uint8_t { Opaque, Alpha };
enum class CullMode : std::uint8_t { Off, Back, Front };

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader final : public Asset {
public:
    // The shader of that name, or null when there is none.
    static const Shader* Find(const std::string& name);
    // Adds a shader under a new name (or replaces one) with the given settings.
    static const Shader* Register(const std::string& name, ShaderProgram program, BlendMode blend, int renderQueue,
                                  bool depthWrite = true, CullMode cull = CullMode::Back);

    // Every shader, in name order (for the asset report).
    static std::vector<const Shader*> All();

    ShaderProgram program() const { return program_; }
    BlendMode blend() const { return blend_; }
    int renderQueue() const { return renderQueue_; }
    bool depthWrite() const { return depthWrite_; }
    CullMode cull() const { return cull_; }
    bool isSupported() const { return true; }
    int passCount() const { return 1; }

    Shader(std::string name, ShaderProgram program, BlendMode blend, int queue, bool depthWrite, CullMode cull)
        : Asset(std::move(name)), program_(program), blend_(blend), renderQueue_(queue), depthWrite_(depthWrite),
          cull_(cull) {}
    // Its settings only: the compiled programs belong to the render device.
    std::int64_t memoryBytes() const override { return static_cast<std::int64_t>(sizeof(Shader)); }

private:
    void Set(ShaderProgram program, BlendMode blend, int queue, bool depthWrite, CullMode cull) {
        program_ = program;
        blend_ = blend;
        renderQueue_ = queue;
        depthWrite_ = depthWrite;
        cull_ = cull;
    }
    ShaderProgram program_;
    BlendMode blend_;
    int renderQueue_;
    bool depthWrite_;
    CullMode cull_;
};

}  // namespace engine
