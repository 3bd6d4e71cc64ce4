/*
 * Collects mesh draw requests in one shared list: DrawMesh drops invalid requests and appends the
 * rest, and the registered reset empties it.
 */
#include "engine/render/Graphics.h"

#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/detail/FrameQueues.h"

namespace engine {
namespace detail {

std::vector<QueuedMesh>& QueuedMeshes() {
    static std::vector<QueuedMesh> q;
    KELVO_REGISTER_STATIC_RESET("Graphics.DrawMesh", [] { QueuedMeshes().clear(); });
    return q;
}

}  // namespace detail

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                        int layer, Camera* camera, int subMeshIndex) {
    if (!mesh || !material) return;
    if (subMeshIndex < 0 || subMeshIndex >= mesh->subMeshCount()) return;
    // The separate flag records that a camera was named, so such a request stays distinct from one
    // for every camera, whatever the Ref later yields.
    detail::QueuedMeshes().push_back(
        detail::QueuedMesh{std::move(mesh), std::move(material), matrix, layer, Ref<Camera>(camera), camera != nullptr,
                           subMeshIndex});
}

int Graphics::pendingCount() { return static_cast<int>(detail::QueuedMeshes().size()); }

void Graphics::ResetForTests() { detail::QueuedMeshes().clear(); }

}  // namespace engine
