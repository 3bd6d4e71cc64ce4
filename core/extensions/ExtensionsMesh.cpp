/*
 * Measures or redraws the meshes below an object by walking its components and re-expressing each
 * one's placement relative to that object. Both walks build the same relative matrix,
 * world-to-local of the root times local-to-world of the component, so the root's own placement
 * cancels out. The matrix overload of Draw does the drawing work for the other two and passes each
 * mesh to Submit, which issues one draw per sub-mesh. Component lists come from Scratch and are
 * shared between calls, so a walk must finish with its list before another of the same type
 * starts.
 */
#include "core/extensions/ExtensionsMesh.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/maths/MathHelperExtents.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace TrelkEngine::Extensions {

namespace {
// Reused lists, so the walks themselves allocate nothing once the lists have grown.
// Main thread only, and nothing called while they are in use calls back here.
template <typename T>
std::vector<T*>& Scratch() {
    // Each T gets its own static list, so filters, renderers and skinned renderers never overwrite
    // one another. Clearing keeps the capacity.
    static std::vector<T*> list;
    list.clear();
    return list;
}

// Submits mesh's sub-meshes, highest first, with the materials of the same index.
void Submit(const engine::Renderer& renderer, const std::shared_ptr<engine::Mesh>& mesh,
            const engine::Matrix4x4& matrix, int layer, engine::Camera* camera) {
    const auto& materials = renderer.sharedMaterials();
    const int count = mesh->subMeshCount();
    if (static_cast<int>(materials.size()) < count)
        engine::Log::Error("[Extensions] Draw: " + renderer.ToString() + " has " + std::to_string(materials.size()) +
                               " materials for " + std::to_string(count) + " sub-meshes; the rest are not drawn",
                           &renderer);
    for (int i = count - 1; i >= 0; --i) {
        // With 3 sub-meshes and 2 materials, index 2 is passed over and 1 and 0 are still drawn.
        if (static_cast<std::size_t>(i) >= materials.size()) continue;
        engine::Graphics::DrawMesh(mesh, matrix, materials[static_cast<std::size_t>(i)], layer, camera, i);
    }
}
}  // namespace

engine::Bounds GetLocalMeshBounds(const engine::GameObject* targ) {
    // The zero box is what keeps the origin in the result: a mesh spanning x 5 to 6 gives a box
    // from 0 to 6.
    engine::Bounds result(engine::Vector3::zero(), engine::Vector3::zero());
    if (!engine::IsAlive(targ)) {
        engine::Log::Error("[Extensions] GetLocalMeshBounds needs an object");
        return result;
    }
    std::vector<engine::MeshFilter*>& filters = Scratch<engine::MeshFilter>();
    targ->GetComponentsInChildren(filters);
    const engine::Matrix4x4 worldToLocal = targ->transform()->worldToLocalMatrix();
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
        const std::shared_ptr<engine::Mesh>& mesh = (*it)->sharedMesh();
        if (!mesh) continue;
        const engine::Matrix4x4 rel = worldToLocal * (*it)->transform()->localToWorldMatrix();
        result.Encapsulate(MathHelper::TransformBounds(rel, mesh->bounds()));
    }
    // Drops the pointers, so the static list holds none to components destroyed later.
    filters.clear();
    return result;
}

void Draw(const engine::GameObject* targ, const engine::Matrix4x4& matrix, engine::Camera* camera, int layer) {
    if (!engine::IsAlive(targ)) throw std::invalid_argument("Draw needs an object to draw");
    const engine::Matrix4x4 worldToLocal = targ->transform()->worldToLocalMatrix();

    std::vector<engine::MeshRenderer*>& renderers = Scratch<engine::MeshRenderer>();
    targ->GetComponentsInChildren(renderers);
    for (auto it = renderers.rbegin(); it != renderers.rend(); ++it) {
        const engine::MeshRenderer& r = **it;
        const auto* filter = r.gameObject()->GetComponent<engine::MeshFilter>();
        if (filter == nullptr || !filter->sharedMesh()) continue;
        // Root at x = 10 and child at x = 12, both unrotated and unscaled, give an offset of 2; a
        // matrix placing the root at x = 100 then draws the child at 102.
        const engine::Matrix4x4 rel = worldToLocal * r.transform()->localToWorldMatrix();
        Submit(r, filter->sharedMesh(), matrix * rel, layer == -1 ? r.gameObject()->layer() : layer, camera);
    }
    renderers.clear();

    std::vector<engine::SkinnedMeshRenderer*>& skinned = Scratch<engine::SkinnedMeshRenderer>();
    targ->GetComponentsInChildren(skinned);
    for (auto it = skinned.rbegin(); it != skinned.rend(); ++it) {
        const engine::SkinnedMeshRenderer& r = **it;
        // The mesh comes from the renderer itself here, so no mesh filter is looked up.
        if (!r.sharedMesh()) continue;
        const engine::Matrix4x4 rel = worldToLocal * r.transform()->localToWorldMatrix();
        Submit(r, r.sharedMesh(), matrix * rel, r.gameObject()->layer(), nullptr);
    }
    skinned.clear();
}

void Draw(const engine::GameObject* targ, const engine::Transform& transform, engine::Camera* camera, int layer) {
    Draw(targ, transform.localToWorldMatrix(), camera, layer);
}

void Draw(const engine::GameObject* targ, const engine::Vector3& position, const engine::Quaternion& rotation,
          const engine::Vector3& scale, engine::Camera* camera, int layer) {
    Draw(targ, engine::Matrix4x4::TRS(position, rotation, scale), camera, layer);
}

}  // namespace TrelkEngine::Extensions
