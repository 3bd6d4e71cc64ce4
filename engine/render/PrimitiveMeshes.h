#pragma once
// The built-in shapes, all centred on the origin: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 wide along y, a 1 x 1 quad
// in the xy plane facing -z (towards a default camera), and a 10 x 10 plane
// in the xz plane facing +y. Each getter returns one shared mesh.

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

struct PrimitiveMeshes {
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere();
    static std::shared_ptr<Mesh> Capsule();
    static std::shared_ptr<Mesh> Cylinder();
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
};

// A new object named after the shape ("Cube", "Sphere", ...) with a MeshFilter holding the
// shared mesh and a MeshRenderer with a "Standard" material. Colliders are not added.
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
