// The same scene and inputs give the same run, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;

namespace {

// Pushes its body every step and grabs the first thing it touches.
class Driver : public Script {
public:
    // steps is raised before use, so the x force runs -2, -1, 0, 1, 2, 3, -3 and sums to zero over
    // seven steps: the ball is shaken sideways, not driven off.
    void OnFixedUpdate() override {
        ++steps;
        GetComponent<Rigidbody>()->AddForce(Vector3{static_cast<float>(steps % 7) - 3.0f, 2.0f, 0.0f});
        GetComponent<Rigidbody>()->AddTorque(Vector3{0, 0, 0.3f}, ForceMode::Acceleration);
    }
    void OnCollisionEnter(const Collision& c) override {
        // Contacts with no rigidbody, such as the floor and walls, don't use up the single grab.
        if (grabbed || !c.rigidbody()) return;
        grabbed = true;
        auto* j = gameObject()->AddComponent<ConfigurableJoint>();
        j->connectedBody(c.rigidbody());
        j->xMotion(ConfigurableJointMotion::Locked);
        j->yMotion(ConfigurableJointMotion::Locked);
        j->projectionMode(JointProjectionMode::PositionAndRotation);
    }
    int steps = 0;
    bool grabbed = false;
};

class DeterminismTest : public physics_test::PhysicsFixture {
protected:
    // Builds the scene, steps it 150 times and returns ten floats per body per step: 150 * 25 * 10
    // = 37500. The order of bodies fixes the layout, so both runs must create them alike.
    std::vector<float> Run() {
        physics_test::Box("Floor", Vector3{0, -0.5f, 0}, Vector3{20, 1, 20}, false);
        physics_test::Box("WallL", Vector3{-4, 2, 0}, Vector3{1, 6, 4}, false);
        physics_test::Box("WallR", Vector3{4, 2, 0}, Vector3{1, 6, 4}, false);
        GameObject* volume = physics_test::Box("Volume", Vector3{0, 1, 0}, Vector3{2, 2, 2}, false);
        volume->GetComponent<Collider>()->isTrigger(true);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 24; ++i) {
            // For i = 23 this gives x = -3 + 0.27 * 3 = -2.19, y = 0.5 + 1.1 * 2 = 2.7 and z =
            // 0.2. Neighbours in a row are closer than their width, so they start overlapping and
            // the solver has work from the first step.
            const Vector3 p{-3.0f + 0.27f * static_cast<float>(i % 10), 0.5f + 1.1f * static_cast<float>(i / 10),
                            0.1f * static_cast<float>(i % 3)};
            GameObject* go = i % 2 ? physics_test::Box("Box", p, Vector3{0.5f, 0.5f, 0.5f}, true)
                                   : physics_test::Ball("Ball", p, 0.25f, true);
            go->transform()->rotation(Quaternion::Euler(0, 0, 7.0f * static_cast<float>(i)));
            bodies.push_back(go->GetComponent<Rigidbody>());
        }
        GameObject* driven = physics_test::Ball("Driven", Vector3{0, 4, 0}, 0.3f, true);
        driven->AddComponent<Driver>();
        bodies.push_back(driven->GetComponent<Rigidbody>());

        std::vector<float> trace;
        for (int step = 0; step < 150; ++step) {
            Step();
            for (Rigidbody* rb : bodies) {
                const Vector3 p = rb->transform()->position();
                const Quaternion q = rb->transform()->rotation();
                const Vector3 v = rb->velocity();
                for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z}) trace.push_back(f);
            }
        }
        return trace;
    }
};

TEST_F(DeterminismTest, TwoIdenticalRunsMatchBitForBit) {
    const std::vector<float> first = Run();
    // A fresh engine, as between tests.
    TearDown();
    // The first trace outlives the reset because it holds plain floats and no engine pointers.
    SetUp();
    const std::vector<float> second = Run();
    // Must stop the test on a mismatch: memcmp below reads first.size() floats from both buffers.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than ==: 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And something did happen.
    EXPECT_NE(first[first.size() - 9], first[8]);
}

}  // namespace
