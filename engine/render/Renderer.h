#pragma once
// Renderer components: what a camera draws. Renderer is the base (enabled,
// materials, world bounds, layer via its object); MeshRenderer draws its
// object's MeshFilter mesh, one material per sub-mesh; SkinnedMeshRenderer
// draws its own mesh the same way (no bones: poses come from transforms).
//
// Materials: sharedMaterials are the materials as assigned (shared with
// everyone holding them); material()/materials() first replace each shared
// material by a copy of its own, named "<name> (Instance)", so changes made
// through them touch this renderer only.

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const;
    // Sets the first material (the array grows to one entry when empty).
    void sharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void sharedMaterials(std::vector<std::shared_ptr<Material>> m);

    // This renderer's own copy of the first material (made on first use).
    Material* material();
    void material(std::shared_ptr<Material> m) { sharedMaterial(std::move(m)); }
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();
    void materials(std::vector<std::shared_ptr<Material>> m) { sharedMaterials(std::move(m)); }

    // The world-space box of what it draws.
    Bounds bounds() const;
    // The box in the object's local space (zero size when nothing is drawn).
    virtual Bounds localBounds() const = 0;
    Matrix4x4 localToWorldMatrix() const;

    // True when a camera drew it in the last rendered frame.
    bool isVisible() const { return visible_; }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int v) { sortingOrder_ = v; }

    // ---- for the render pass ----
    virtual const Mesh* drawMesh() const { return nullptr; }
    virtual const class LineRenderer* asLineRenderer() const { return nullptr; }
    void SetVisible(bool v) { visible_ = v; }

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: the material is this renderer's own copy
    int sortingOrder_ = 0;
    bool visible_ = false;
    // World bounds as last derived, from these local bounds and this world pose version.
    mutable Bounds worldBounds_;
    mutable Bounds boundsFrom_;
    mutable std::uint32_t boundsVersion_ = 0;
};

class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        owned_ = false;
    }
    // This filter's own copy of the mesh (made on first use); null without a mesh.
    Mesh* mesh();
    void mesh(std::shared_ptr<Mesh> m) { sharedMesh(std::move(m)); }

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

class MeshRenderer final : public Renderer {
public:
    Bounds localBounds() const override;
    const Mesh* drawMesh() const override;

private:
    MeshFilter* Filter() const;
    mutable Ref<MeshFilter> filter_;
};

class SkinnedMeshRenderer final : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    Bounds localBounds() const override;
    const Mesh* drawMesh() const override { return mesh_.get(); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
