// Arms and grabbing: reach, the hold joint, walls, throwing, ignored contacts,
// the hand IK and the holdable checks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/player/IKControl.h"
#include "tests/game/GameTestUtil.h"

using namespace engine;
using game::Arm;
using game::Holdable;
namespace tl = content::testlevel;

namespace {

// Checks an arm's reach, its hold joint, throwing, ignored contacts, the model hands and the
// holdable checks, mostly in the loaded test level. An extension moves the anchor of the arm's
// body joint, and physics then brings the hand there over the following steps. HoldObject ties the
// hand to an object with a second joint and sets aside the player's contacts with it;
// ReleaseHeldObject removes that joint, throws the object and gives the contacts back half a
// second later. Direct calls act at once, while a change of the grab flag takes effect in the next
// step.
class ArmTest : public game_test::GameFixture {
protected:
    // The object must be in the loaded level, since the result of Find is used directly.
    Holdable* Holdable_(const char* name) { return Find(name)->GetComponent<Holdable>(); }
    // Hold joints on a hand (its body joint excluded).
    static int HoldJoints(Arm* arm) {
        // The comparison adds 1 for each joint other than the body joint. Counting the components
        // themselves also catches a joint that the arm no longer points to.
        int n = 0;
        for (const auto& c : arm->gameObject()->components())
            if (auto* j = dynamic_cast<ConfigurableJoint*>(c.get())) n += j != arm->_bodyJoint.get();
        return n;
    }
    // A static holdable box next to the left hand's reach.
    GameObject* Ledge(const char* name, const Vector3& center, bool loose = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->position(center);
        // Half the size is 0.3, so a ledge centred at x = -1.1 has its near face at -0.8.
        go->AddComponent<BoxCollider>()->size(Vector3{0.6f, 0.6f, 0.6f});
        // Without a body the ledge counts as a wall; with one it is a loose object, kept in place
        // by having no gravity.
        if (loose) go->AddComponent<Rigidbody>()->useGravity(false);
        // Added last, because a Holdable looks for its colliders when it is added and logs an
        // error if there are none.
        go->AddComponent<Holdable>();
        return go;
    }
    // Reaches the left hand out to the left with the grab flag set.
    void ReachLeft() {
        // The flag is set before the hand moves, so the first contact already finds it grabbing.
        left->_pIsGrabbing(true);
        left->_pNormExtensionVector(Vector2{-1, 0});
        StepSeconds(0.5);
    }
};

// ---- reach ----

TEST_F(ArmTest, ExtensionIsClampedToTheArmAndMovesTheBodyJoint) {
    LoadLevel();
    // Three units is beyond the arm's length: the vector is cut to that length and keeps its
    // direction, so the normalised x below is -1.
    left->_pExtensionVector(Vector2{-3, 0});
    EXPECT_NEAR(left->_pExtensionVector().magnitude(), tl::kArmLength, 1e-5f);
    EXPECT_NEAR(left->_pNormExtensionVector().x, -1.0f, 1e-5f);
    const Vector3 anchor = left->_bodyJoint->connectedAnchor();
    // The anchor is its origin plus the extension, here a full arm's length to the left.
    EXPECT_NEAR(anchor.x, left->_connectedAnchorOrigin.x - tl::kArmLength, 1e-5f);
    EXPECT_FLOAT_EQ(anchor.z, 0.0f);
    StepSeconds(0.5);
    // Measured from the shoulder's present place, so a torso that has moved meanwhile does not
    // spoil the result. The hand is carried there by physics, hence a wider tolerance than for the
    // anchor.
    const float reach = (Vector2{left->transform()->position().x, left->transform()->position().y} -
                         left->_pWorldShoulderPos()).magnitude();
    EXPECT_NEAR(reach, tl::kArmLength, 0.03f);

    // The normalised form is scaled by the arm's length, so 0.5 means half the reach.
    left->_pNormExtensionVector(Vector2{0, 0.5f});
    EXPECT_NEAR(left->_pExtensionVector().y, 0.5f * tl::kArmLength, 1e-5f);
}

TEST_F(ArmTest, SettingTheSameExtensionLeavesTheJointAlone) {
    LoadLevel();
    left->_pExtensionVector(Vector2{-0.2f, 0.1f});
    // Serves as a marker: if the setter wrote the anchor again for an unchanged extension, these
    // values would be lost.
    left->_bodyJoint->connectedAnchor(Vector3{9, 9, 0});  // moved by someone else
    left->_pExtensionVector(Vector2{-0.2f, 0.1f});
    EXPECT_EQ(left->_bodyJoint->connectedAnchor(), (Vector3{9, 9, 0}));
}

TEST_F(ArmTest, AngleAndExtensionAreKeptFromCrossingTheBody) {
    // Beyond +-90 degrees (after wrapping) the extension shrinks by |sin| and
    // the angle is clamped; within, both are left as given (not even wrapped).
    const struct {
        // Angles are in degrees. 300 wraps to -60, which is within range, so 300 itself comes
        // back. 120 becomes 90 with |sin 120| = 0.866 of the extension. -150 becomes -90 with 0.8
        // * 0.5 = 0.4. 180 wraps to the negative side, hence -90, and its sine leaves no
        // extension.
        float angle, ext, angleOut, extOut;
    } cases[] = {
        {45, 1, 45, 1},
        {300, 1, 300, 1},
        {120, 1, 90, std::fabs(std::sin(120.0f * Mathf::Deg2Rad))},
        {-150, 0.8f, -90, 0.8f * 0.5f},
        {180, 1, -90, 0},
    };
    for (const auto& c : cases) {
        // Copies, because the function changes both arguments in place.
        float a = c.angle, e = c.ext;
        Arm::PreventAngleAndExtensionFromCrossingBody(a, e);
        EXPECT_FLOAT_EQ(a, c.angleOut) << c.angle;
        EXPECT_NEAR(e, c.extOut, 1e-5f) << c.angle;
    }
}

// ---- the hold joint ----

TEST_F(ArmTest, HoldingAWallLocksEverythingButTheTurnAndDrivesTheHandOntoTheNormal) {
    LoadLevel();
    const Vector3 handBefore = right->transform()->position();
    // The hold point lies on the wall's face and the normal points back at the player. The hand's
    // centre is held one radius out along the normal, hence 9.5 minus the radius below.
    const Vector2 point{9.5f, 0.3f}, normal{-1, 0};
    right->HoldObject(Holdable_("WallRight"), point, normal);
    ConfigurableJoint* j = right->_heldObjectJoint.get();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->connectedBody(), nullptr);  // a wall: held to the world
    EXPECT_FALSE(j->autoConfigureConnectedAnchor());
    EXPECT_NEAR(j->connectedAnchor().x, 9.5f - tl::kHandRadius, 1e-5f);
    EXPECT_NEAR(j->connectedAnchor().y, 0.3f, 1e-5f);
    for (auto m : {j->xMotion(), j->yMotion(), j->zMotion(), j->angularXMotion(), j->angularYMotion()})
        EXPECT_EQ(m, ConfigurableJointMotion::Locked);
    // Free only about z, so the player can swing around the hand while it is fixed to the wall.
    EXPECT_EQ(j->angularZMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(j->projectionMode(), JointProjectionMode::PositionAndRotation);
    EXPECT_FLOAT_EQ(j->projectionDistance(), 0.0f);
    EXPECT_EQ(j->rotationDriveMode(), RotationDriveMode::Slerp);
    EXPECT_FLOAT_EQ(j->slerpDrive().positionSpring, 30.0f);
    EXPECT_FLOAT_EQ(j->slerpDrive().positionDamper, 3.0f);
    EXPECT_FLOAT_EQ(j->slerpDrive().maximumForce, 2147483648.0f);
    // Right hand, right axis (1, 0) to normal (-1, 0): 180 - 180 = 0.
    EXPECT_NEAR(Quaternion::Angle(j->targetRotation(), Quaternion::identity()), 0.0f, 1e-3f);
    // The body joint is projected only while a wall is held: the release below sets it back to
    // None, and holding a loose object leaves it at None.
    EXPECT_EQ(right->_bodyJoint->projectionMode(), JointProjectionMode::PositionAndRotation);
    EXPECT_TRUE(right->_pIsHoldingWall());
    // The hand is pinned to the hold point at once.
    StepSeconds(0.3);
    EXPECT_LT((right->transform()->position() - j->connectedAnchor()).magnitude(), 1e-3f);
    // The hand travelled more than five units, so it was brought to the hold point rather than
    // held where it was.
    EXPECT_GT((handBefore - right->transform()->position()).magnitude(), 5.0f);

    right->ReleaseHeldObject();
    // Checked without a step: a release removes the joint at once.
    EXPECT_EQ(HoldJoints(right), 0);
    EXPECT_EQ(right->_bodyJoint->projectionMode(), JointProjectionMode::None);
    EXPECT_FALSE(player->_pIsHoldingWall());
}

TEST_F(ArmTest, TargetRotationTurnsTheHandAxisOntoTheNormal) {
    LoadLevel();
    const struct {
        bool leftArm;
        Vector2 normal;
        // A normal facing back along the hand's axis needs no turn: (1, 0) for the left hand, (-1,
        // 0) for the right. An upward normal needs a quarter turn, mirrored between the hands; for
        // the right one it is 180 - 90 = 90.
        float expected;  // about z
    } cases[] = {{true, {0, 1}, -90}, {true, {1, 0}, 0}, {false, {0, 1}, 90}, {false, {-1, 0}, 0}};
    for (const auto& c : cases) {
        Arm* arm = c.leftArm ? left : right;
        const Vector3 p = arm->transform()->position();
        // The hold point is the hand's own position, so the angle depends on arm and normal alone,
        // not on where the floor is.
        arm->HoldObject(Holdable_("Floor"), Vector2{p.x, p.y}, c.normal);
        float angle;
        Vector3 axis;
        arm->_heldObjectJoint->targetRotation().ToAngleAxis(angle, axis);
        // The same turn can be reported as a positive angle about -z, so the axis decides the
        // sign.
        const float signedAngle = axis.z < 0 ? -angle : angle;
        // The remainder treats angles a full turn apart as equal: 270 against an expected -90
        // differs by 360, which gives 0.
        EXPECT_NEAR(std::remainder(signedAngle - c.expected, 360.0f), 0.0f, 0.01f)
            << c.leftArm << c.normal.ToString();
        arm->ReleaseHeldObject();
    }
}

TEST_F(ArmTest, HoldingALooseObjectLocksTheTurnTooAndIgnoresItsContactsWithThePlayer) {
    LoadLevel();
    GameObject* crate = Find("Crate");
    Collider* crateCollider = crate->GetComponent<Collider>();
    // The normal points up, so the hand's centre is held one radius above this point.
    left->HoldObject(crate->GetComponent<Holdable>(), Vector2{4.0f, -3.6f}, Vector2{0, 1});
    ConfigurableJoint* j = left->_heldObjectJoint.get();
    EXPECT_EQ(j->connectedBody(), crate->GetComponent<Rigidbody>());
    // Unlike on a wall, the turn about z is locked too, so the object turns with the hand.
    EXPECT_EQ(j->angularZMotion(), ConfigurableJointMotion::Locked);
    EXPECT_FLOAT_EQ(j->projectionAngle(), 0.0f);
    // The hold point in the crate's frame.
    const Vector3 expected = crate->transform()->InverseTransformPoint(Vector3{4.0f, -3.6f + tl::kHandRadius, 0});
    EXPECT_LT((j->connectedAnchor() - expected).magnitude(), 1e-5f);
    EXPECT_EQ(left->_bodyJoint->projectionMode(), JointProjectionMode::None);
    // Holding with one hand sets aside the contacts of the whole player: torso, both hands and
    // both legs.
    for (const char* part : {"Player/Torso", "Player/HandLeft", "Player/HandRight", "Player/LegLeft", "Player/LegRight"})
        EXPECT_TRUE(Physics::GetIgnoreCollision(Find(part)->GetComponent<Collider>(), crateCollider)) << part;
}

TEST_F(ArmTest, HoldingAgainReleasesFirstAndNeverLeavesTwoHoldJoints) {
    LoadLevel();
    left->HoldObject(Holdable_("Crate"));
    // Called with no release in between; the first joint has to go before the second is made.
    left->HoldObject(Holdable_("Floor"));
    EXPECT_EQ(HoldJoints(left), 1);
    EXPECT_EQ(left->_pHeldObject(), Holdable_("Floor"));
    EXPECT_EQ(left->_heldObjectJoint->connectedBody(), nullptr);
}

TEST_F(ArmTest, AHeldObjectThatIsDestroyedLeavesNoJointBehind) {
    LoadLevel();
    // With the flag set, the steps below do not count as letting go, so the object's destruction
    // is what ends the hold.
    left->_pIsGrabbing(true);
    left->HoldObject(Holdable_("Crate"));
    Step();
    Object::DestroyImmediate(Find("Crate"));
    // The held object reads as null straight away, before any step has run.
    EXPECT_EQ(left->_pHeldObject(), nullptr);
    Step();
    EXPECT_EQ(HoldJoints(left), 0);  // not left hanging on the world
    left->ReleaseHeldObject();       // and a release with nothing held is harmless
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

// ---- grabbing on contact ----

TEST_F(ArmTest, AGrabbingHandTakesHoldOfWhatItTouches) {
    LoadLevel();
    // At shoulder height, so a reach straight to the left meets its near face.
    Ledge("Ledge", Vector3{-1.1f, tl::kShoulderY, 0});
    ReachLeft();
    ASSERT_NE(left->_pHeldObject(), nullptr);
    EXPECT_EQ(left->_pHeldObject()->gameObject()->name(), "Ledge");
    // Held at the contact: the hand centre sits a radius off the ledge's face.
    EXPECT_NEAR(left->_heldObjectJoint->connectedAnchor().x, -0.8f + tl::kHandRadius, 0.03f);
}

TEST_F(ArmTest, AHandThatIsNotGrabbingTakesNothing) {
    // Counts contacts with the ledge. Without that proof of touching, the test would also pass if
    // the hand never got there.
    class Touches : public Script {
    public:
        void OnCollisionEnter(const Collision& c) override { ledge += c.gameObject()->name() == "Ledge"; }
        int ledge = 0;
    };
    LoadLevel();
    Ledge("Ledge", Vector3{-1.1f, tl::kShoulderY, 0});
    auto* touches = left->gameObject()->AddComponent<Touches>();
    left->_pNormExtensionVector(Vector2{-1, 0});
    StepSeconds(0.5);
    EXPECT_GT(touches->ledge, 0);
    EXPECT_EQ(left->_pHeldObject(), nullptr);
    EXPECT_EQ(HoldJoints(left), 0);
}

TEST_F(ArmTest, ASecondWallIsNeverTaken) {
    LoadLevel();
    // The right hand takes its wall first. The ledge has no body and so is a wall as well, which
    // the grabbing left hand must refuse on contact.
    right->HoldObject(Holdable_("WallRight"));
    Ledge("Ledge", Vector3{-1.1f, tl::kShoulderY, 0});
    ReachLeft();
    EXPECT_EQ(left->_pHeldObject(), nullptr);
    EXPECT_EQ(player->_pArmHoldingWall(), right);
}

TEST_F(ArmTest, AWallIsTakenWhileTheOtherHandHoldsALooseObject) {
    LoadLevel();
    // The crate is loose, so it does not use up the one wall that the player may hold.
    right->HoldObject(Holdable_("Crate"));
    Ledge("Ledge", Vector3{-1.1f, tl::kShoulderY, 0});
    ReachLeft();
    ASSERT_NE(left->_pHeldObject(), nullptr);
    EXPECT_TRUE(left->_pIsHoldingWall());
}

TEST_F(ArmTest, ClearingAndSettingTheGrabWithinOneStepReleasesNothing) {
    LoadLevel();
    left->_pIsGrabbing(true);
    // Lets a step see the flag set, so that the quick change below starts from a hand already
    // grabbing.
    Step();
    left->HoldObject(Holdable_("Crate"));
    left->_pIsGrabbing(false);
    // The flag is off only between two steps. The next step sees it set as before and keeps the
    // crate; only the clearing further down, which lasts into a step, releases it.
    left->_pIsGrabbing(true);
    Step();
    EXPECT_EQ(left->_pHeldObject(), Holdable_("Crate"));
    left->_pIsGrabbing(false);
    Step();
    EXPECT_EQ(left->_pHeldObject(), nullptr);
    EXPECT_EQ(HoldJoints(left), 0);
}

// ---- throwing ----

TEST_F(ArmTest, ReleaseThrowsAtOnceAndThePlayerPassesThroughForHalfASecond) {
    LoadLevel();
    GameObject* crate = Find("Crate");
    crate->GetComponent<Rigidbody>()->useGravity(false);
    // Moved within the left hand's reach; the step that follows lets the move take effect before
    // the crate is held.
    crate->GetComponent<Rigidbody>()->position(Vector3{-1.0f, 1.2f, 0});
    Step();
    Collider* crateCollider = crate->GetComponent<Collider>();
    Collider* torsoCollider = torso->_collider.get();
    left->_pIsGrabbing(true);
    left->HoldObject(crate->GetComponent<Holdable>());
    // Swing the hand, so its history holds a speed.
    left->_pNormExtensionVector(Vector2{-1, 0});
    Step(4);
    left->_pNormExtensionVector(Vector2{0, 1});
    Step(4);
    const Vector2 handVelocity = left->_velocityCalculator->GetMaxVelocityFromHistory();
    // Guards the test's own set-up: without a real swing, the speed check after the release would
    // mean nothing.
    ASSERT_GT(handVelocity.magnitude(), 0.5f);

    left->_pIsGrabbing(false);
    Step();  // the release happens in this step
    EXPECT_EQ(left->_pHeldObject(), nullptr);
    // The crate left with (nearly) the hand's velocity of that step; z is 0.
    EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f);
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->velocity().z, 0.0f);
    EXPECT_TRUE(Physics::GetIgnoreCollision(torsoCollider, crateCollider));
    StepSeconds(0.4);
    EXPECT_TRUE(Physics::GetIgnoreCollision(torsoCollider, crateCollider));
    // 0.4 + 0.15 = 0.55 s since the release, past the half second; the check before it, at 0.4 s,
    // was still inside.
    StepSeconds(0.15);
    EXPECT_FALSE(Physics::GetIgnoreCollision(torsoCollider, crateCollider));
    EXPECT_FALSE(Physics::GetIgnoreCollision(right->_collider.get(), crateCollider));
}

TEST_F(ArmTest, ThrowVelocityIsTheHandsFastestRecentVelocity) {
    LoadLevel();
    GameObject* crate = Find("Crate");
    left->HoldObject(crate->GetComponent<Holdable>());
    // The speeds are 0, 5, 1, 0 and 0. The throw must take (3, 4), not the latest sample, which is
    // zero, nor the average of (0.8, 0.8). Releasing without a step keeps new samples out of the
    // list.
    left->_velocityCalculator->_velocityHistory = {{0, 0}, {3, 4}, {1, 0}, {0, 0}, {0, 0}};
    left->ReleaseHeldObject();
    const Vector3 v = crate->GetComponent<Rigidbody>()->velocity();
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, 4.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST_F(ArmTest, ContactsComeBackAtOnceWhenTheArmIsSwitchedOffMeanwhile) {
    LoadLevel();
    Collider* crateCollider = Find("Crate")->GetComponent<Collider>();
    left->HoldObject(Holdable_("Crate"));
    left->ReleaseHeldObject();
    EXPECT_TRUE(Physics::GetIgnoreCollision(torso->_collider.get(), crateCollider));
    // Switching the arm off must not leave the contacts set aside for good: they are back without
    // waiting out the half second, and without a step.
    left->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(torso->_collider.get(), crateCollider));
}

TEST_F(ArmTest, AnObjectHeldAgainStaysApartWhenTheEarlierDelayEnds) {
    LoadLevel();
    Collider* crateCollider = Find("Crate")->GetComponent<Collider>();
    left->HoldObject(Holdable_("Crate"));
    left->ReleaseHeldObject();
    StepSeconds(0.2);
    right->HoldObject(Holdable_("Crate"));
    // 0.7 s after the release, so the first delay of 0.5 s has run out while the right hand holds
    // the crate. Its end must not restore contacts that the new hold still needs set aside.
    StepSeconds(0.5);
    EXPECT_TRUE(Physics::GetIgnoreCollision(torso->_collider.get(), crateCollider));
}

// ---- hand IK ----

TEST_F(ArmTest, ModelHandsFollowTheirAnchorsAndEaseToAnOverride) {
    LoadLevel();
    Transform* modelHand = Find("Player/Torso/Model/ModelHandLeft")->transform();
    EXPECT_LT((modelHand->position() - left->transform()->position()).magnitude(), 1e-3f);  // no easing at start
    game::IKControl* ik = left->_ikControl.get();
    ASSERT_NE(ik, nullptr);

    GameObject* handle = GameObject::Create("Handle");
    // Exactly one unit above the hand, so the distance covered equals the share of the easing that
    // is done.
    handle->transform()->position(left->transform()->position() + Vector3{0, 1, 0});
    handle->transform()->rotation(Quaternion::Euler(0, 0, 90));
    const Vector3 from = ik->_anchorPos;
    left->SetIKAnchorOverride(handle->transform(), true);
    EXPECT_EQ(ik->_pAnchorOverride(), handle->transform());
    EXPECT_TRUE(ik->_pDoAnchorRotation());
    // An ease-in-out is symmetrical, so half the time gives half the way: 0.5 of the one unit, and
    // a rotation weight of 0.5.
    Step(5);  // 0.1 s: half way, by an ease-in-out
    EXPECT_NEAR((ik->_anchorPos - from).magnitude(), 0.5f, 0.05f);
    EXPECT_NEAR(ik->_rotationWeight, 0.5f, 1e-4f);
    // 11 steps in all, 0.22 s, just past the end of the 0.2 s easing.
    Step(6);
    EXPECT_LT((ik->_anchorPos - handle->transform()->position()).magnitude(), 1e-4f);
    EXPECT_LT((modelHand->position() - handle->transform()->position()).magnitude(), 1e-3f);
    // Setting the same override again does not restart the easing.
    const float since = ik->_lastTimeAnchorOverrideSet;
    left->SetIKAnchorOverride(handle->transform(), true);
    EXPECT_EQ(ik->_lastTimeAnchorOverrideSet, since);
    // Cleared: back on the hand, rotation weight running down to 0.
    left->SetIKAnchorOverride(nullptr, false);
    StepSeconds(0.5);
    EXPECT_LT((ik->_anchorPos - left->transform()->position()).magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(ik->_rotationWeight, 0.0f);
}

// ---- holdable checks ----

TEST_F(ArmTest, HoldablesReportMissingOrDisabledColliders) {
    // No level is loaded here, so the error count below covers only the objects made in this test.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<Holdable>();
    EXPECT_TRUE(HasLog(LogType::Error, "There are no colliders attached to Holdable \"Bare\""));
    GameObject* off = GameObject::Create("Off");
    // A collider is present but disabled, which gives a different message from having none.
    off->AddComponent<SphereCollider>()->enabled(false);
    off->AddComponent<Holdable>();
    EXPECT_TRUE(HasLog(LogType::Error, "There are no enabled colliders attached to Holdable \"Off\""));
    // One error for each of the two objects, so neither is reported under both messages.
    EXPECT_EQ(CountLogs(LogType::Error), 2);

    GameObject* kin = GameObject::Create("Kinematic");
    kin->AddComponent<SphereCollider>();
    // A kinematic body does not give way to the hand, so its object counts as a wall, like one
    // with no body.
    kin->AddComponent<Rigidbody>()->isKinematic(true);
    EXPECT_TRUE(kin->AddComponent<Holdable>()->_pIsWall());
    GameObject* loose = GameObject::Create("Loose");
    GameObject* child = GameObject::Create("Child", loose->transform());
    // The collider sits on a child, and the Holdable on the parent must still find it; it is
    // therefore made before the Holdable is added.
    child->AddComponent<BoxCollider>();
    loose->AddComponent<Rigidbody>();
    auto* h = loose->AddComponent<Holdable>();
    EXPECT_FALSE(h->_pIsWall());
    ASSERT_EQ(h->_pColliders().size(), 1u);
    EXPECT_EQ(h->_pColliders()[0], child->GetComponent<Collider>());
}

}  // namespace
