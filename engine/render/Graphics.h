#pragma once
// One-frame mesh drawing: a mesh drawn by this frame's cameras as if a mesh
// renderer held it, without any object. Calls made before the frame renders
// (updates, routines) are drawn in that frame; later calls in the next one.

#include <memory>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

struct Graphics {
    // `camera` null draws in every camera whose culling mask has `layer`.
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                         int layer, Camera* camera = nullptr, int subMeshIndex = 0);
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Vector3& position, const Quaternion& rotation,
                         std::shared_ptr<Material> material, int layer, Camera* camera = nullptr,
                         int subMeshIndex = 0) {
        DrawMesh(std::move(mesh), Matrix4x4::TRS(position, rotation, Vector3::one()), std::move(material), layer,
                 camera, subMeshIndex);
    }
    // Meshes waiting for the next render.
    static int pendingCount();
    static void ResetForTests();
};

}  // namespace engine
