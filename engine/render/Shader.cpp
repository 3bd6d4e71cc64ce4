/*
 * Owns the table from name to shader, filled with the built-in entries on first access. Find() and
 * Register() hand out plain pointers into it, and these stay usable because registering a known
 * name changes the existing object instead of allocating another.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

namespace engine {
namespace {

// Shaders live for the whole run: materials hold plain pointers to them.
std::map<std::string, std::unique_ptr<Shader>>& Table() {
    // The lambda runs once, at the first Table() call, so the built-in entries exist before any
    // lookup or registration.
    static std::map<std::string, std::unique_ptr<Shader>> t = [] {
        std::map<std::string, std::unique_ptr<Shader>> m;
        auto add = [&m](const char* n, ShaderProgram p, BlendMode b, int q, bool zw, CullMode c) {
            m[n] = std::make_unique<Shader>(n, p, b, q, zw, c);
        };
        add("Standard", ShaderProgram::Lit, BlendMode::Opaque, RenderQueue::Geometry, true, CullMode::Back);
        add("Unlit/Color", ShaderProgram::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true, CullMode::Back);
        add("Unlit/Texture", ShaderProgram::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true, CullMode::Back);
        // Blended entries leave depth writing off, so a see-through surface does not hide what is
        // drawn behind it later.
        add("Unlit/Transparent", ShaderProgram::Unlit, BlendMode::Alpha, RenderQueue::Transparent, false,
            CullMode::Back);
        add("Sprites/Default", ShaderProgram::VertexColor, BlendMode::Alpha, RenderQueue::Transparent, false,
            CullMode::Off);
        add("UI/Default", ShaderProgram::VertexColor, BlendMode::Alpha, RenderQueue::Transparent, false, CullMode::Off);
        add("Lines", ShaderProgram::VertexColor, BlendMode::Alpha, RenderQueue::Transparent, false, CullMode::Off);
        add("Hidden/Internal-Colored", ShaderProgram::VertexColor, BlendMode::Alpha, RenderQueue::Transparent, false,
            CullMode::Off);
        add("DebugDrawShader", ShaderProgram::Unlit, BlendMode::Alpha, RenderQueue::Transparent, false, CullMode::Off);
        return m;
    }();
    return t;
}

}  // namespace

// Names must match exactly, and a failed lookup adds nothing to the table.
const Shader* Shader::Find(const std::string& name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

std::vector<const Shader*> Shader::All() {
    std::vector<const Shader*> out;
    // std::map iterates by key, which gives the name order without a sort.
    for (const auto& [name, shader] : Table()) out.push_back(shader.get());
    return out;
}

const Shader* Shader::Register(const std::string& name, ShaderProgram program, BlendMode blend, int renderQueue,
                               bool depthWrite, CullMode cull) {
    // operator[] creates an empty pointer for an unknown name, so a null slot means the name is
    // new.
    auto& slot = Table()[name];
    if (slot) {
        // Materials point at the old object: update it in place.
        slot->Set(program, blend, renderQueue, depthWrite, cull);
    } else {
        slot = std::make_unique<Shader>(name, program, blend, renderQueue, depthWrite, cull);
    }
    return slot.get();
}

}  // namespace engine
