// Rigid-body steering of the Extensions family.
#include <gtest/gtest.h>

#include "core/extensions/ExtensionsRigidbody.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

namespace Ext = TrelkEngine::Extensions;
using namespace engine;

namespace {

// Sets up each test with a 0.02 s frame. The expected speeds below multiply by that same 0.02, so
// changing the frame time means recalculating them.
class ExtensionsRigidbodyTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(0.02);
    }
    // With gravity off and angular drag at zero, a step changes the velocity only through the call
    // under test. The spin cap of 100 leaves room for the spin of 8 used below.
    Rigidbody* Body() {
        GameObject* go = GameObject::Create("Body");
        go->AddComponent<SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity(false);
        rb->angularDrag(0.0f);
        rb->maxAngularVelocity(100.0f);
        return rb;
    }
};

TEST_F(ExtensionsRigidbodyTest, LimitsScaleDownOnlyWhatIsTooFast) {
    Rigidbody* rb = Body();
    rb->velocity(Vector3{3, 4, 0});
    // The speed is 5, under the limit of 10, so the velocity must come back untouched. With the
    // limit at 2.5 both components are halved, which keeps the direction.
    Ext::LimitVelocity(rb, 10.0f);
    EXPECT_FLOAT_EQ(rb->velocity().x, 3.0f);
    Ext::LimitVelocity(rb, 2.5f);
    EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f);
    // A negative spin is limited by its magnitude and keeps its sign.
    rb->angularVelocity(Vector3{0, 0, -8});
    Ext::LimitAngularVelocity(rb, 2.0f);
    EXPECT_NEAR(rb->angularVelocity().z, -2.0f, 1e-5f);
}

TEST_F(ExtensionsRigidbodyTest, RotateTowardsAngleAddsAnInertiaFreeTorqueOverTheWrappedError) {
    struct Case {
        float current, target, spin, damping, speed;
    };
    // The second case crosses the half turn: -170 - 170 + 540 = 200, less 180 gives an error of
    // +20 degrees, not -340. The last case wraps to about -30.
    for (const Case& c : {Case{10, 40, 0, 0.5f, 2}, Case{170, -170, 0, 0.5f, 1}, Case{0, 0, 1.0f, 0.5f, 3},
                          Case{-30, 300, 0.2f, 0.25f, 1}}) {
        Rigidbody* rb = Body();
        rb->rotation(Quaternion::Euler(0, 0, c.current));
        rb->angularVelocity(Vector3{0, 0, c.spin});
        Step();  // in the world, spin kept
        // Angle and spin are read after the first step, because a spinning body has already turned
        // by then and the torque depends on both.
        const float current = rb->transform()->localEulerAngles().z;
        const float w = rb->angularVelocity().z;
        // Adding 540 keeps the fmod argument positive, since fmod takes the sign of its first
        // operand; the result lies in [-180, 180).
        float error = std::fmod(c.target - current + 540.0f, 360.0f) - 180.0f;
        // Damping works against the present spin, and speed scales the whole sum. For 10 to 40
        // degrees at speed 2, the torque is 0.5236 x 2 = 1.047, which adds about 0.021 rad/s in
        // one step.
        const float torque = (error * 0.017453292f - w * c.damping) * c.speed;
        Ext::RotateTowardsAngle(rb, c.target, c.speed, c.damping);
        Step();
        EXPECT_NEAR(rb->angularVelocity().z, w + torque * 0.02f, 1e-4f) << c.current << " -> " << c.target;
        // Every round creates its body at the same default position, so one left behind would
        // overlap the next body's collider.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(ExtensionsRigidbodyTest, MoveTowardsVelocityStepsByAccelTimesDeltaAndZeroesDepth) {
    // Inside a physics step the frame delta is the fixed step.
    class Steer : public Script {
    public:
        void OnFixedUpdate() override { Ext::MoveTowardsVelocity(GetComponent<Rigidbody>(), target, 10.0f); }
        Vector2 target{3, 4};
    };
    Rigidbody* rb = Body();
    // The depth speed of 2 must be gone after a single step; it isn't eased out at the
    // acceleration rate.
    rb->velocity(Vector3{0, 0, 2});
    rb->gameObject()->AddComponent<Steer>();
    Step();
    // 10 x 0.02 = 0.2 along (3, 4) / 5
    EXPECT_NEAR(rb->velocity().x, 0.12f, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 0.16f, 1e-5f);
    EXPECT_FLOAT_EQ(rb->velocity().z, 0.0f);
    // Reaching speed 5 at 0.2 per step takes 25 steps, so 31 in total also show that the target
    // isn't overshot.
    Step(30);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);  // reached, and kept
}

// The result is signed, with left of up positive: (-1, -1) gives 135 and (1, 0) gives -90.
TEST_F(ExtensionsRigidbodyTest, VelocityHeadingIsCountedCounterClockwiseFromUp) {
    Rigidbody* rb = Body();
    const struct {
        Vector3 v;
        float angle;
    } cases[] = {{{0, 1, 0}, 0.0f}, {{-1, 0, 0}, 90.0f}, {{1, 0, 0}, -90.0f}, {{-1, -1, 0}, 135.0f}};
    for (const auto& c : cases) {
        rb->velocity(c.v);
        EXPECT_NEAR(Ext::GetVelocityAngleCCW(rb), c.angle, 1e-4f);
    }
}

TEST_F(ExtensionsRigidbodyTest, MissingBodyIsLoggedAndChangesNothing) {
    Ext::LimitVelocity(nullptr, 1.0f);
    Ext::RotateTowardsAngle(nullptr, 1.0f, 1.0f, 1.0f);
    // The 0 returned for a null body equals the heading of straight up, so only the logged error
    // tells them apart.
    EXPECT_EQ(Ext::GetVelocityAngleCCW(nullptr), 0.0f);
    EXPECT_EQ(CountLogs(LogType::Error), 3);
}

}  // namespace
