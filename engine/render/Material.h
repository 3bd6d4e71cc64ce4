#pragma once
// A shader plus the values it draws with: a colour ("_Color"), a main texture
// ("_MainTex") with offset and scale, other named colours, floats and
// textures, and a render queue. Materials are shared between renderers
// through shared_ptr; Renderer::material() hands out a renderer's own copy.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

namespace engine {

class Material final : public Asset {
public:
    // A null shader falls back to "Standard" (with an error), so drawing stays defined.
    explicit Material(const Shader* shader);
    // Looks the shader up by name; see above for a missing one.
    explicit Material(const std::string& shaderName);
    // A copy of every value (and the shader) of `other`, named like it.
    static std::shared_ptr<Material> Copy(const Material& other);
    static std::shared_ptr<Material> Create(const std::string& shaderName) {
        return std::make_shared<Material>(shaderName);
    }
    // The shared white "Standard" material new primitives get ("Default-Material").
    static const std::shared_ptr<Material>& DefaultMaterial();

    const Shader* shader() const { return shader_; }
    void shader(const Shader* s);

    Color color() const { return GetColor("_Color"); }
    void color(const Color& c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return texOffset_; }
    void mainTextureOffset(Vector2 v) { texOffset_ = v; }
    Vector2 mainTextureScale() const { return texScale_; }
    void mainTextureScale(Vector2 v) { texScale_ = v; }

    // -1 means the shader's queue.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->renderQueue() : 2000); }
    void renderQueue(int q) { renderQueue_ = q; }

    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, const Color& c);
    // Unset colours read as white ("_Color") or clear.
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
    Texture* GetTexture(const std::string& name) const;
    void CopyPropertiesFromMaterial(const Material& other);

    // Makes this material the one immediate-mode drawing (GL) uses. Pass 0 is the only pass.
    bool SetPass(int pass) const;

    std::int64_t memoryBytes() const override;

private:
    const Shader* shader_ = nullptr;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    Vector2 texOffset_ = Vector2::zero();
    Vector2 texScale_ = Vector2::one();
    int renderQueue_ = -1;
};

}  // namespace engine
