// World poses are cached per transform: after any change anywhere in the chain,
// every query must give what deriving from the local values up the parents gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The uncached derivation, from local values only.
Matrix4x4 DerivedMatrix(const Transform* t) {
    // The recursion puts the parent's world matrix on the left, so a point is scaled, turned and
    // moved by the node first and by its ancestors after. Swapping the factors would apply the
    // root first and fail for turned or scaled parents.
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? DerivedMatrix(t->parent()) * local : local;
}
Quaternion DerivedRotation(const Transform* t) {
    return t->parent() ? DerivedRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 DerivedScale(const Transform* t) {
    return t->parent() ? Vector3::Scale(DerivedScale(t->parent()), t->localScale()) : t->localScale();
}

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    // Stops at the first element that differs by more than the tolerance and puts both values in
    // the failure text.
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.m[i] - b.m[i]) > tol)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

// A chain root/a/b/c/d (five deep) with a branch root/e; every node moved, turned and
// scaled a little, so each level contributes to every world value.
struct Scene {
    std::vector<Transform*> all;
    Transform* root;
    Transform* e;
    Transform* d;
    Scene() {
        root = GameObject::Create("root")->transform();
        all.push_back(root);
        Transform* parent = root;
        for (const char* name : {"a", "b", "c", "d"}) {
            Transform* t = GameObject::Create(name)->transform();
            // The false argument keeps local values as they are instead of preserving the world
            // pose. The loop below overwrites them anyway.
            t->SetParent(parent, false);
            all.push_back(t);
            parent = t;
        }
        d = parent;
        e = GameObject::Create("e")->transform();
        e->SetParent(root, false);
        all.push_back(e);
        // The factor f runs from 1 for the root to 6 for e, so no two nodes share a pose. For b,
        // at index 2, f is 3: position (3, -1.5, 0.75) and x scale 1.3.
        for (std::size_t i = 0; i < all.size(); ++i) {
            const float f = static_cast<float>(i + 1);
            all[i]->localPosition(Vector3(f, -0.5f * f, 0.25f * f));
            all[i]->localRotation(Quaternion::Euler(10.0f * f, 20.0f, -5.0f * f));
            all[i]->localScale(Vector3(1.0f + 0.1f * f, 1.0f, 0.9f));
        }
    }
    // Gives null for an unknown name, and the cases below use the result unchecked, so they may
    // name just the nodes built in the constructor.
    Transform* Named(const std::string& n) const {
        for (Transform* t : all)
            if (t->gameObject()->name() == n) return t;
        return nullptr;
    }
    // Reads every cached value, so the next change starts from clean caches.
    void ReadAll() const {
        for (Transform* t : all) {
            (void)t->localToWorldMatrix();
            (void)t->worldToLocalMatrix();
            (void)t->position();
        }
    }
};

class TransformCacheTest : public testing_support::EngineFixture {};

TEST_F(TransformCacheTest, EveryQueryMatchesTheDerivationAfterEachKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"root moves", [](Scene& s) { s.root->localPosition(Vector3(7, 8, 9)); }},
        {"root turns", [](Scene& s) { s.root->Rotate(Vector3(0, 90, 0)); }},
        {"root scales", [](Scene& s) { s.root->localScale(Vector3(2, 3, 0.5f)); }},
        {"middle of the chain moves", [](Scene& s) { s.Named("b")->Translate(Vector3(1, 2, 3), engine::Space::World); }},
        {"leaf set by world position", [](Scene& s) { s.d->position(Vector3(-4, 5, 6)); }},
        {"leaf set by world rotation", [](Scene& s) { s.d->rotation(Quaternion::Euler(0, 45, 30)); }},
        {"world pose set, then parent moves",
         [](Scene& s) {
             s.d->SetPositionAndRotation(Vector3(1, 1, 1), Quaternion::Euler(5, 5, 5));
             // Moving the parent after the leaf's world pose was set must carry the leaf along. A
             // world value kept from the setter would show up here as stale.
             s.d->parent()->localPosition(Vector3(0, 10, 0));
         }},
        {"reparented keeping the world pose", [](Scene& s) { s.Named("c")->SetParent(s.e, true); }},
        {"reparented keeping the local values", [](Scene& s) { s.Named("c")->SetParent(s.e, false); }},
        {"made a root", [](Scene& s) { s.Named("b")->SetParent(nullptr, true); }},
        {"new parent moves after reparenting",
         [](Scene& s) {
             s.Named("c")->SetParent(s.e, true);
             // The read between the two changes fills the caches under the new parent. Without it
             // they could still be dirty from the reparenting, and the move of e would prove
             // nothing.
             s.ReadAll();
             s.e->localPosition(Vector3(-3, -3, -3));
         }},
        {"old parent moves after reparenting",
         [](Scene& s) {
             s.Named("c")->SetParent(s.e, true);
             s.ReadAll();
             // The node b is no longer above c, so turning it must leave c and d where they are,
             // while b itself has to change.
             s.Named("b")->localRotation(Quaternion::Euler(90, 0, 0));
         }},
        {"children detached", [](Scene& s) { s.Named("a")->DetachChildren(); }},
        {"rotated around a point", [](Scene& s) { s.Named("a")->RotateAround(Vector3(1, 0, 0), Vector3(0, 0, 1), 30); }},
        {"looks at a target", [](Scene& s) { s.Named("c")->LookAt(s.e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps one change from building on another.
        Scene s;
        s.ReadAll();
        c.change(s);
        for (Transform* t : s.all) {
            SCOPED_TRACE(t->gameObject()->name());
            // Derived after the change, from the local values it left behind. The loop therefore
            // checks that the queries agree with those values, for nodes the change did not touch
            // as well.
            const Matrix4x4 m = DerivedMatrix(t);
            EXPECT_TRUE(NearMatrix(t->localToWorldMatrix(), m));
            // Inverting magnifies rounding error, hence the tolerance ten times wider than for the
            // forward matrix.
            EXPECT_TRUE(NearMatrix(t->worldToLocalMatrix(), m.inverse(), 1e-3f));
            EXPECT_TRUE(Near3(t->position(), m.MultiplyPoint3x4(Vector3::zero())));
            EXPECT_TRUE(SameRotation(t->rotation(), DerivedRotation(t)));
            EXPECT_TRUE(Near3(t->lossyScale(), DerivedScale(t)));
            EXPECT_TRUE(Near3(t->TransformPoint(Vector3(1, 2, 3)), m.MultiplyPoint3x4(Vector3(1, 2, 3))));
            EXPECT_TRUE(Near3(t->InverseTransformPoint(Vector3(1, 2, 3)),
                              m.inverse().MultiplyPoint3x4(Vector3(1, 2, 3)), 1e-3f));
        }
        // Some cases leave more than one root, for example b once it is detached. The roots are
        // gathered before anything is destroyed, so the scan never reads a transform whose object
        // is already gone.
        std::vector<GameObject*> roots;
        for (Transform* t : s.all)
            if (!t->parent()) roots.push_back(t->gameObject());
        for (GameObject* go : roots) engine::Object::DestroyImmediate(go);
    }
}

TEST_F(TransformCacheTest, SettingAWorldPoseUnderAMovedParentLandsThere) {
    Scene s;
    s.ReadAll();
    // The root shifts by (99, 0.5, -0.25). Converting the target (1, 2, 3) with the old inverse
    // would put the leaf at (100, 2.5, 2.75).
    s.root->localPosition(Vector3(100, 0, 0));  // the parent chain's cached inverse is stale now
    s.d->position(Vector3(1, 2, 3));
    // Setting the rotation second also checks that it leaves the world position just set alone.
    s.d->rotation(Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(Near3(s.d->position(), Vector3(1, 2, 3), 1e-3f));
    EXPECT_TRUE(SameRotation(s.d->rotation(), Quaternion::Euler(0, 30, 0)));
    // Goes through the local values, so a setter that stored the world position in the cache alone
    // would fail here.
    EXPECT_TRUE(Near3(DerivedMatrix(s.d).MultiplyPoint3x4(Vector3::zero()), Vector3(1, 2, 3), 1e-3f));
}

}  // namespace
