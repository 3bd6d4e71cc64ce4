/*
 * Keeps renderers listed in a shared registry while attached, hands out their materials either
 * shared or as private copies, and derives world-space boxes. Materials and ownership flags sit in
 * two parallel vectors that must change together: a copy is made once per slot, and assigning a
 * slot clears its flag. The mesh renderers supply localBounds(), which bounds() turns into a
 * cached world box.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {

// The getter returns a reference, so an empty list needs a null pointer that outlives the call.
const std::shared_ptr<Material>& NullMaterial() {
    static const std::shared_ptr<Material> none;
    return none;
}

std::shared_ptr<Material> InstanceOf(const Material& m) {
    auto copy = Material::Copy(m);
    copy->name(m.name() + " (Instance)");
    return copy;
}

}  // namespace

// Covers a renderer destroyed without OnDetaching() having run. After a normal detach this is a
// second Remove for the same pointer.
Renderer::~Renderer() { detail::Renderers().Remove(this); }

void Renderer::OnAttached() { detail::Renderers().Add(this); }
void Renderer::OnDetaching() { detail::Renderers().Remove(this); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return materials_.empty() ? NullMaterial() : materials_[0];
}

void Renderer::sharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
        return;
    }
    materials_[0] = std::move(m);
    // Without this reset, material() would hand out the newly assigned shared material as if it
    // were a private copy.
    owned_[0] = false;
}

void Renderer::sharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    owned_.assign(materials_.size(), false);
}

Material* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!owned_[0]) {
        materials_[0] = InstanceOf(*materials_[0]);
        owned_[0] = true;
    }
    return materials_[0].get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i] && !owned_[i]) {
            materials_[i] = InstanceOf(*materials_[i]);
            owned_[i] = true;
        }
    }
    return materials_;
}

Matrix4x4 Renderer::localToWorldMatrix() const {
    return transform() ? transform()->localToWorldMatrix() : Matrix4x4::identity();
}

namespace {
bool Exactly(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Transform* t = transform();
    if (!t) return local;
    // Version 0 is never a computed pose, so a fresh renderer always derives.
    const std::uint32_t version = t->worldVersion();
    // Both keys are needed: swapping the mesh changes the local box without moving the transform.
    if (version == boundsVersion_ && Exactly(local.center, boundsFrom_.center) &&
        Exactly(local.extents, boundsFrom_.extents))
        return worldBounds_;
    const Matrix4x4& m = t->localToWorldMatrix();
    // The box around the transformed box: centre moved as a point, extents through |linear part|.
    Bounds b;
    b.center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // A quarter turn about z with extents (2, 1, 0) gives (1, 2, 0). The absolute values stop a -1
    // entry from producing a negative extent.
    for (int r = 0; r < 3; ++r)
        b.extents[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
    worldBounds_ = b;
    boundsFrom_ = local;
    boundsVersion_ = version;
    return b;
}

Mesh* MeshFilter::mesh() {
    if (!mesh_) return nullptr;
    if (!owned_) {
        auto copy = Mesh::Copy(*mesh_);
        copy->name(mesh_->name() + " Instance");
        // Replaced last, because the copy and its name are both read from the old mesh.
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_.get();
}

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* f = filter_.get();
    // A filter that was not found is looked up again on the next call, so one added later is
    // picked up.
    if (!f && gameObject()) {
        f = gameObject()->GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

const Mesh* MeshRenderer::drawMesh() const {
    MeshFilter* f = Filter();
    return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    const Mesh* m = drawMesh();
    return m ? m->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Bounds(); }

}  // namespace engine
