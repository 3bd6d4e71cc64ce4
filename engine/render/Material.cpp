/*
 * Keeps a material's values in small name/value lists, one per kind, which setters and getters
 * search linearly through FindIn(). Each route that sets the shader goes through OrStandard(), so
 * a null one is replaced before it is stored. The lists are independent: the same name can hold a
 * colour, a float and a texture at once.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

// The fallback lookup can itself come back null, which is why the constructors still test shader_
// before using its name.
const Shader* OrStandard(const Shader* s, const std::string& what) {
    if (s) return s;
    Log::Error("Material: no shader " + what + "; using \"Standard\"");
    return Shader::Find("Standard");
}

template <typename V>
auto FindIn(V& v, const std::string& name) {
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == name) return it;
    return v.end();
}

}  // namespace

Material::Material(const Shader* shader) : shader_(OrStandard(shader, "given")) {
    if (shader_) name(shader_->name());
}

Material::Material(const std::string& shaderName) : shader_(OrStandard(Shader::Find(shaderName), '"' + shaderName + '"')) {
    if (shader_) name(shader_->name());
}

std::shared_ptr<Material> Material::Copy(const Material& other) {
    auto m = std::make_shared<Material>(other.shader_);
    // The constructor has just named the material after its shader, so the name is set again here.
    m->name(other.name());
    m->CopyPropertiesFromMaterial(other);
    // CopyPropertiesFromMaterial() leaves the queue alone, so a full copy has to carry it over
    // separately.
    m->renderQueue_ = other.renderQueue_;
    return m;
}

const std::shared_ptr<Material>& Material::DefaultMaterial() {
    // Built on the first call and then shared, so a change made through this pointer shows on each
    // object using it.
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Find("Standard"));
        mat->name("Default-Material");
        return mat;
    }();
    return m;
}

// Only the shader changes; the name, queue and stored values stay.
void Material::shader(const Shader* s) { shader_ = OrStandard(s, "given"); }

bool Material::HasProperty(const std::string& name) const {
    // These two count as present even when never set.
    if (name == "_Color" || name == "_MainTex") return true;
    return FindIn(colors_, name) != colors_.end() || FindIn(floats_, name) != floats_.end() ||
           FindIn(textures_, name) != textures_.end();
}

void Material::SetColor(const std::string& name, const Color& c) {
    auto it = FindIn(colors_, name);
    if (it != colors_.end()) it->second = c;
    else colors_.emplace_back(name, c);
}

Color Material::GetColor(const std::string& name) const {
    auto it = FindIn(colors_, name);
    if (it != colors_.end()) return it->second;
    return name == "_Color" ? Color::white() : Color::clear();
}

void Material::SetFloat(const std::string& name, float v) {
    auto it = FindIn(floats_, name);
    if (it != floats_.end()) it->second = v;
    else floats_.emplace_back(name, v);
}

float Material::GetFloat(const std::string& name) const {
    auto it = FindIn(floats_, name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    auto it = FindIn(textures_, name);
    // Storing null keeps the entry, so HasProperty() still answers true for that name.
    if (it != textures_.end()) it->second = std::move(t);
    else textures_.emplace_back(name, std::move(t));
}

Texture* Material::GetTexture(const std::string& name) const {
    auto it = FindIn(textures_, name);
    return it != textures_.end() ? it->second.get() : nullptr;
}

// Replaces the lists whole: a property set only on this material is lost, not merged.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    colors_ = other.colors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
    texOffset_ = other.texOffset_;
    texScale_ = other.texScale_;
}

bool Material::SetPass(int pass) const {
    if (pass != 0) return false;
    GL::SetPassMaterial(*this);
    return true;
}

std::int64_t Material::memoryBytes() const {
    // The values only; textures are counted as textures.
    return static_cast<std::int64_t>(sizeof(Material) + colors_.size() * sizeof(colors_[0]) +
                                     floats_.size() * sizeof(floats_[0]) + textures_.size() * sizeof(textures_[0]));
}

}  // namespace engine
