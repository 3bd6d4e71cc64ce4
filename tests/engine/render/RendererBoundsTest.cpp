// A renderer keeps its world bounds while its pose and its mesh stay the same:
// every change of either must show in the next query.
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/transform/Transform.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Checks that a renderer's stored world bounds are renewed after a change to its pose or its mesh.
// Each case builds a new parent and cube, reads the bounds once so that there is a stored value,
// makes one change and reads them again. A change that fails to mark the stored value as out of
// date shows up as the old centre or extents.
class RendererBoundsTest : public testing_support::EngineFixture {};

TEST_F(RendererBoundsTest, WorldBoundsFollowEveryChangeOfPoseAndMesh) {
    struct Case {
        const char* name;
        std::function<void(Transform* parent, GameObject* cube)> change;
        Vector3 center;
        Vector3 extents;
    };
    // Before the change the cube sits at (1, 2, 3) with extents 0.5. Moving the parent by 5 gives
    // x 6, and scaling it by 2 doubles both centre and extents. A quarter turn about z takes (x,
    // y) to (-y, x), so the centre becomes (-2, 1, 3) while the cube's box keeps its size.
    const Case cases[] = {
        {"parent moves", [](Transform* p, GameObject*) { p->localPosition(Vector3(5, 0, 0)); }, {6, 2, 3}, {0.5f, 0.5f, 0.5f}},
        {"parent scales", [](Transform* p, GameObject*) { p->localScale(Vector3(2, 2, 2)); }, {2, 4, 6}, {1, 1, 1}},
        {"parent turns a quarter about z",
         [](Transform* p, GameObject*) { p->localRotation(Quaternion::Euler(0, 0, 90)); }, {-2, 1, 3}, {0.5f, 0.5f, 0.5f}},
        {"cube moved to a new parent",
         [](Transform*, GameObject* c) {
             Transform* other = GameObject::Create("other")->transform();
             other->localPosition(Vector3(0, 10, 0));
             // False keeps the local position (1, 2, 3) rather than the world one, so the new
             // parent's y of 10 gives 12.
             c->transform()->SetParent(other, false);
         },
         {1, 12, 3}, {0.5f, 0.5f, 0.5f}},
        {"mesh made twice as big",
         [](Transform*, GameObject* c) {
             auto mesh = std::make_shared<Mesh>();
             // A copy, so scaling the points leaves the shared cube as it was for the other cases.
             std::vector<Vector3> v = PrimitiveMeshes::Cube()->vertices();
             for (Vector3& p : v) p = p * 2.0f;
             mesh->vertices(std::move(v));
             // Needed because no triangles are set on this mesh, and vertices alone do not refresh
             // the bounds.
             mesh->RecalculateBounds();
             c->GetComponent<MeshFilter>()->sharedMesh(mesh);
         },
         {1, 2, 3}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = GameObject::Create("parent")->transform();
        GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
        cube->transform()->SetParent(parent, false);
        cube->transform()->localPosition(Vector3(1, 2, 3));
        auto* r = cube->GetComponent<MeshRenderer>();
        // This read must come before the change; without it there would be no stored value that
        // could go stale.
        EXPECT_TRUE(Near3(r->bounds().center, Vector3(1, 2, 3)));  // derived once, kept
        c.change(parent, cube);
        EXPECT_TRUE(Near3(r->bounds().center, c.center));
        EXPECT_TRUE(Near3(r->bounds().extents, c.extents));
    }
}

}  // namespace
