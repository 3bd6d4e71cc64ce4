#pragma once
// Extensions, mesh family: the local box of the meshes below an object, and
// drawing those meshes for one frame at another placement (a preview or a
// ghost of an object without cloning it).

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine::Extensions {

// The box, in targ's local space, holding the shared mesh of every mesh
// filter on targ and its active descendants, and targ's local origin.
// A null object is logged and gives a zero box at the origin.
engine::Bounds GetLocalMeshBounds(const engine::GameObject* targ);

// Submits every mesh below targ (active objects only) for this frame's
// drawing as if targ were placed by matrix: each sub-mesh with the material
// of the same index. Mesh renderers draw on layer (their own object's layer
// when -1) and only in camera (every camera when null); skinned mesh
// renderers always draw on their own layer in every camera. Call it every
// frame to keep the meshes shown. A null targ throws std::invalid_argument
// before anything is drawn; sub-meshes without a material are logged and
// skipped.
void Draw(const engine::GameObject* targ, const engine::Matrix4x4& matrix, engine::Camera* camera = nullptr,
          int layer = -1);
// Placed by the transform's local-to-world matrix.
void Draw(const engine::GameObject* targ, const engine::Transform& transform, engine::Camera* camera = nullptr,
          int layer = -1);
// Placed by translation, rotation and scale.
void Draw(const engine::GameObject* targ, const engine::Vector3& position, const engine::Quaternion& rotation,
          const engine::Vector3& scale, engine::Camera* camera = nullptr, int layer = -1);

}  // namespace TrelkEngine::Extensions
