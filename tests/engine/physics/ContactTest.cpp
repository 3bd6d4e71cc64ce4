// Contacts and triggers: enter/stay/exit counts, contact points, who is told,
// disabled colliders, compound bodies, ignore pairs and edits made inside callbacks.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using physics_test::Ball;
using physics_test::Box;
using physics_test::ContactRecorder;

namespace {

class ContactTest : public physics_test::PhysicsFixture {
protected:
    // Centred at -0.5 and 1 high, so the top face lies at y = 0 and heights in the tests can be
    // read as distances from the floor. The last argument, false, leaves out the Rigidbody, which
    // makes the floor static.
    GameObject* Floor() { return Box("Floor", Vector3{0, -0.5f, 0}, Vector3{20, 1, 20}, false); }
};

TEST_F(ContactTest, EnterOnceStayEveryStepExitOnce) {
    GameObject* floor = Floor();
    auto* floorRec = floor->AddComponent<ContactRecorder>();
    GameObject* ball = Ball("Ball", Vector3{0, 0.6f, 0}, 0.5f, true);
    auto* rec = ball->AddComponent<ContactRecorder>();
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->sleepThreshold(0.0f);  // stays awake, so every step reports
    Step(30);
    EXPECT_EQ(rec->collisionEnter, 1);
    // The ball starts with a gap of 0.1 and spends the first steps falling, so the test asks for a
    // lower limit and not an exact number of stays.
    EXPECT_GE(rec->collisionStay, 20);
    EXPECT_EQ(rec->collisionExit, 0);
    EXPECT_EQ(floorRec->collisionEnter, 1);  // the static side is told too
    EXPECT_EQ(floorRec->collisionStay, rec->collisionStay);

    const int stays = rec->collisionStay;
    Step();
    EXPECT_EQ(rec->collisionStay, stays + 1);

    // Moves the ball clear of the floor at once, which ends the contact without a bounce.
    rb->position(Vector3{0, 5, 0});
    Step(2);
    EXPECT_EQ(rec->collisionExit, 1);
    // Stays are counted but not listed as events, so the list holds just the two changes.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter:Floor", "exit:Floor"}));
    EXPECT_EQ(floorRec->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
}

TEST_F(ContactTest, ContactPointsLieOnTheOtherSurfaceWithNormalsTowardsThisBody) {
    Floor();
    // Placed off centre at x = 0.3, so that a contact point taken from the floor's centre would
    // fail the check on x.
    GameObject* ball = Ball("Ball", Vector3{0.3f, 0.6f, 0}, 0.5f, true);
    auto* rec = ball->AddComponent<ContactRecorder>();
    Step(20);
    ASSERT_FALSE(rec->lastContacts.empty());
    const ContactPoint& p = rec->lastContacts[0];
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the floor up to the ball
    EXPECT_NEAR(p.point.y, 0.0f, 0.02f);   // on the floor's top face
    EXPECT_NEAR(p.point.x, 0.3f, 0.02f);
    EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider->gameObject()->name(), "Floor");
    EXPECT_LE(p.separation, 0.02f);
    EXPECT_EQ(rec->lastRigidbody, nullptr);  // the floor has no body
    // With no body on the other side, the callback still names the object that carries the
    // collider.
    EXPECT_EQ(rec->lastGameObject->name(), "Floor");
}

TEST_F(ContactTest, CollisionReportsTheOtherBodyAndItsVelocityBeforeTheHit) {
    GameObject* a = Ball("A", Vector3{-1, 0, 0}, 0.5f, true);
    GameObject* b = Ball("B", Vector3{1, 0, 0}, 0.5f, true);
    // Without gravity the balls stay on the x axis. Their surfaces are 1 unit apart, which A
    // covers at speed 5 in 0.2 s.
    for (GameObject* go : {a, b}) go->GetComponent<Rigidbody>()->useGravity(false);
    a->GetComponent<Rigidbody>()->velocity(Vector3{5, 0, 0});
    auto* recA = a->AddComponent<ContactRecorder>();
    auto* recB = b->AddComponent<ContactRecorder>();
    Step(20);
    ASSERT_EQ(recA->collisionEnter, 1);
    ASSERT_EQ(recB->collisionEnter, 1);
    EXPECT_EQ(recA->events[0], "enter:B");
    EXPECT_EQ(recB->events[0], "enter:A");
    EXPECT_EQ(recA->lastRigidbody, b->GetComponent<Rigidbody>());
    // The enter callback sees the approach, not the rebound: B's view of A.
    EXPECT_NEAR(recB->enterRelativeVelocity.x, 5.0f, 1e-3f);
    // The value is the other body's velocity minus this one's: 5 - 0 for B looking at A, 0 - 5 for
    // A looking at B.
    EXPECT_NEAR(recA->enterRelativeVelocity.x, -5.0f, 1e-3f);
    ASSERT_FALSE(recB->enterContacts.empty());
    EXPECT_NEAR(recB->enterContacts[0].normal.x, 1.0f, 1e-3f);  // from A's surface towards B
    // Both sides must describe the same place, though their normals point opposite ways.
    EXPECT_NEAR(recB->enterContacts[0].point.x, recA->enterContacts[0].point.x + 0.0f, 0.05f);
    EXPECT_EQ(recA->collisionExit, 1);  // they bounced apart
    EXPECT_TRUE(recA->lastContacts.empty());  // an exit has no contact points
}

TEST_F(ContactTest, TriggersReportEnterStayExitAndTakeNoContacts) {
    GameObject* volume = Box("Volume", Vector3{0, 0, 0}, Vector3{2, 2, 2}, false);
    volume->GetComponent<BoxCollider>()->isTrigger(true);
    auto* volRec = volume->AddComponent<ContactRecorder>();
    // The volume reaches from -1 to 1, so a ball of radius 0.25 enters with its centre near 1.25
    // and leaves near -1.25.
    GameObject* ball = Ball("Ball", Vector3{0, 3, 0}, 0.25f, true);
    auto* ballRec = ball->AddComponent<ContactRecorder>();
    StepSeconds(1.5);
    EXPECT_EQ(volRec->triggerEnter, 1);
    EXPECT_EQ(volRec->triggerExit, 1);  // fell right through
    EXPECT_GT(volRec->triggerStay, 0);
    EXPECT_EQ(ballRec->triggerEnter, 1);
    EXPECT_EQ(ballRec->triggerExit, 1);
    // Counts cannot be negative, so a sum of 0 means that neither side had a collision.
    EXPECT_EQ(volRec->collisionEnter + ballRec->collisionEnter, 0);
    EXPECT_LT(ball->transform()->position().y, -2.0f);
    EXPECT_EQ(volRec->events, (std::vector<std::string>{"tenter:Ball", "texit:Ball"}));
}

TEST_F(ContactTest, TriggersNeedABodyOnOneSideAndKinematicIsEnough) {
    GameObject* volume = Box("Volume", Vector3{0, 0, 0}, Vector3{2, 2, 2}, false);
    volume->GetComponent<BoxCollider>()->isTrigger(true);
    auto* rec = volume->AddComponent<ContactRecorder>();
    // Lies wholly inside the volume, but neither of the two has a Rigidbody, so the pair is not
    // reported.
    Box("StaticInside", Vector3{0, 0, 0}, Vector3{0.5f, 0.5f, 0.5f}, false);
    GameObject* kin = Box("Kinematic", Vector3{5, 0, 0}, Vector3{0.5f, 0.5f, 0.5f}, true);
    kin->GetComponent<Rigidbody>()->isKinematic(true);
    Step(3);
    EXPECT_EQ(rec->triggerEnter, 0);
    // Brings the box to x = 0.25 to 0.75, well inside the volume. MovePosition acts in the
    // simulation, so steps must follow before the enter is seen.
    kin->GetComponent<Rigidbody>()->MovePosition(Vector3{0.5f, 0, 0});
    Step(2);
    // The full list is compared, which also shows that the static box was still not reported after
    // these steps.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"tenter:Kinematic"}));
}

TEST_F(ContactTest, DisabledColliderTakesNoContactsAndEndsItsTouching) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("Ball", Vector3{0, 0.6f, 0}, 0.5f, true);
    auto* rec = ball->AddComponent<ContactRecorder>();
    Step(10);
    ASSERT_EQ(rec->collisionEnter, 1);
    // Done while the ball is resting on the floor, so the exit has to come from the switch and not
    // from movement.
    floor->GetComponent<Collider>()->enabled(false);
    StepSeconds(0.5);
    EXPECT_EQ(rec->collisionExit, 1);
    EXPECT_LT(ball->transform()->position().y, -0.5f);  // fell through
    // An inactive object's colliders are out too, and back when it is active again.
    floor->GetComponent<Collider>()->enabled(true);
    // Lifts the ball above the floor and clears the speed gained in the fall, so the second part
    // starts from rest.
    ball->GetComponent<Rigidbody>()->position(Vector3{0, 2, 0});
    ball->GetComponent<Rigidbody>()->velocity(Vector3::zero());
    // The collider is enabled again but its object is now inactive. No step runs between the two
    // changes, so the ball has no chance to touch the floor.
    floor->SetActive(false);
    StepSeconds(1.0);
    EXPECT_LT(ball->transform()->position().y, 0.0f);
    // Still the single enter from the first part.
    EXPECT_EQ(rec->collisionEnter, 1);
}

TEST_F(ContactTest, ChildCollidersFormOneCompoundBody) {
    Floor();
    GameObject* root = GameObject::Create("Dumbbell");
    root->transform()->position(Vector3{0, 2, 0});
    // The root has a body but no collider of its own; its shape comes from the spheres on the two
    // children.
    auto* rb = root->AddComponent<Rigidbody>();
    auto* rec = root->AddComponent<ContactRecorder>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = GameObject::Create(x < 0 ? "Left" : "Right", root->transform());
        end->transform()->localPosition(Vector3{x, 0, 0});
        end->AddComponent<SphereCollider>()->radius(0.25f);
    }
    StepSeconds(1.5);
    // Both ends rest on the floor: the body did not fall apart or through.
    EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.03f);
    // A collider without a body on its own object belongs to the body found on its parent.
    EXPECT_EQ(root->transform()->Find("Left")->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
    // Equal spheres at x = -1 and x = 1 balance at 0.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-4f);
    // One enter per child pair, both told on the body's object.
    EXPECT_EQ(rec->collisionEnter, 2);
    ASSERT_FALSE(rec->lastContacts.empty());
    // The callback arrives on the root, yet the contact still names the child whose collider
    // touched.
    EXPECT_NE(rec->lastContacts[0].thisCollider->gameObject(), root);
}

TEST_F(ContactTest, IgnoredPairsPassThroughAndCanBeRestored) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("Ball", Vector3{0, 0.6f, 0}, 0.5f, true);
    auto* rec = ball->AddComponent<ContactRecorder>();
    Collider* a = ball->GetComponent<Collider>();
    Collider* b = floor->GetComponent<Collider>();
    Step(10);
    ASSERT_EQ(rec->collisionEnter, 1);

    Physics::IgnoreCollision(a, b);
    // Asked with the arguments swapped: the setting belongs to the pair, not to an order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(b, a));
    Step(3);
    // Ignoring a pair that is touching ends the contact, so an exit is reported although the ball
    // has hardly moved.
    EXPECT_EQ(rec->collisionExit, 1);
    StepSeconds(0.3);
    EXPECT_LT(ball->transform()->position().y, 0.0f);

    // Restored: the ball, half through the floor, is pushed back out.
    Physics::IgnoreCollision(a, b, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
    // Puts the ball's lowest point at -0.05, a small overlap that contact resolution must push out
    // to the resting height of 0.5.
    ball->GetComponent<Rigidbody>()->position(Vector3{0, 0.45f, 0});
    ball->GetComponent<Rigidbody>()->velocity(Vector3::zero());
    StepSeconds(1.0);
    // The restored pair counts as a new contact and so brings a second enter.
    EXPECT_EQ(rec->collisionEnter, 2);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(ContactTest, IgnoringOneChildOfACompoundKeepsTheOthers) {
    Floor();
    GameObject* root = GameObject::Create("Body");
    root->transform()->position(Vector3{0, 1, 0});
    root->AddComponent<Rigidbody>();
    GameObject* low = GameObject::Create("Low", root->transform());
    low->transform()->localPosition(Vector3{0, -0.5f, 0});
    auto* lowCol = low->AddComponent<SphereCollider>();
    lowCol->radius(0.2f);
    GameObject* high = GameObject::Create("High", root->transform());
    high->transform()->localPosition(Vector3{0, 0.5f, 0});
    high->AddComponent<SphereCollider>()->radius(0.2f);
    // Set before the first step, so the low sphere does not land first. The setting names one
    // collider and leaves the rest of the body alone.
    Physics::IgnoreCollision(lowCol, GameObject::Find("Floor")->GetComponent<Collider>());
    StepSeconds(2.0);
    // The low sphere passes into the floor; the high one rests on it.
    EXPECT_NEAR(root->transform()->position().y, -0.5f + 0.2f, 0.05f);
}

TEST_F(ContactTest, DestroyingTheOtherObjectInsideACallbackIsSafe) {
    Floor();
    // Destroys the floor immediately, in the middle of the callback that reports it, so the
    // dispatch must cope with an object that goes away under it.
    class Destroyer : public Script {
    public:
        void OnCollisionEnter(const Collision& c) override {
            if (c.gameObject()->name() == "Floor") Object::DestroyImmediate(c.gameObject());
        }
    };
    GameObject* ball = Ball("Ball", Vector3{0, 0.6f, 0}, 0.5f, true);
    // About 1.12 from the first ball's centre, more than the two radii together, so the balls do
    // not touch at the start.
    GameObject* other = Ball("Other", Vector3{0.2f, 1.7f, 0}, 0.5f, true);
    auto* otherRec = other->AddComponent<ContactRecorder>();
    ball->AddComponent<Destroyer>();
    // Shares the ball with the Destroyer. Its first event shows that it was still told of the
    // floor that the other script destroys.
    auto* ballRec = ball->AddComponent<ContactRecorder>();
    StepSeconds(1.0);
    // The floor went in the ball's first callback; nothing named it afterwards.
    EXPECT_EQ(GameObject::Find("Floor"), nullptr);
    EXPECT_TRUE(otherRec->IsAlive());
    // Both balls fall on; they meet each other later, with no floor left.
    EXPECT_EQ(ballRec->events[0], "enter:Floor");
    EXPECT_LT(ball->transform()->position().y, 0.0f);
}

TEST_F(ContactTest, EditsMadeInsideCallbacksApplyAfterTheDispatch) {
    Floor();
    // On touching, the ball switches its own collider off: the ball still gets
    // the rest of this step's callbacks, then falls through.
    class Switcher : public Script {
    public:
        void OnCollisionEnter(const Collision&) override {
            GetComponent<Collider>()->enabled(false);
            // Reads the bounds straight after the switch. A size above zero shows that the
            // collider is still in the simulation until the dispatch is over.
            stillSimulated = GetComponent<Collider>()->bounds().size().x > 0.0f;
        }
        // Starts false, so the check also fails if the callback did not run.
        bool stillSimulated = false;
    };
    GameObject* ball = Ball("Ball", Vector3{0, 0.6f, 0}, 0.5f, true);
    auto* sw = ball->AddComponent<Switcher>();
    auto* rec = ball->AddComponent<ContactRecorder>();
    StepSeconds(1.0);
    EXPECT_TRUE(sw->stillSimulated);
    EXPECT_EQ(rec->collisionEnter, 1);  // the second script was still told
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(ContactTest, KinematicAndStaticBodiesDoNotCollide) {
    Floor();
    // Its lower face is at 0.4 - 0.5 = -0.1, so it overlaps the floor from the first step and
    // still must report nothing.
    GameObject* kin = Box("Kinematic", Vector3{0, 0.4f, 0}, Vector3{1, 1, 1}, true);
    kin->GetComponent<Rigidbody>()->isKinematic(true);
    auto* rec = kin->AddComponent<ContactRecorder>();
    Step(5);
    EXPECT_EQ(rec->collisionEnter, 0);
}

TEST_F(ContactTest, RaycastAndOverlapSphereFindColliders) {
    GameObject* floor = Floor();
    GameObject* volume = Box("Volume", Vector3{0, 2, 0}, Vector3{1, 1, 1}, false);
    volume->GetComponent<Collider>()->isTrigger(true);
    GameObject* crate = Box("Crate", Vector3{3, 0.5f, 0}, Vector3{1, 1, 1}, true);
    // A layer of its own lets the mask further down leave out the crate and nothing else.
    crate->layer(8);

    RaycastHit hit;
    // No step has run since the objects were made, so the query has to see them without one. By
    // default it also hits triggers: the volume's top at 2.5 comes before the floor.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 5, 0}, Vector3{0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, volume->GetComponent<Collider>());
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 5, 0}, Vector3{0, -1, 0}, hit, 100.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // With a reach of 1 the ray ends at y = 4, above the volume's top.
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 5, 0}, Vector3{0, -1, 0}, 1.0f));

    ASSERT_TRUE(Physics::Raycast(Vector3{3, 5, 0}, Vector3{0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, crate->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), crate->transform());
    // The mask has every bit set except bit 8, so the ray passes through the crate and reaches the
    // floor.
    ASSERT_TRUE(Physics::Raycast(Vector3{3, 5, 0}, Vector3{0, -1, 0}, hit, 100.0f, ~(1 << 8)));
    EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());

    // The sphere covers y = 0.7 to 1.7: it reaches the crate's top at 1 but not the floor at 0,
    // hence exactly one result.
    const auto near = Physics::OverlapSphere(Vector3{3, 1.2f, 0}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], crate->GetComponent<Collider>());
    EXPECT_EQ(Physics::OverlapSphere(Vector3{0, 2, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(),
              0u);
    // The same spot without the Ignore setting finds the trigger volume.
    EXPECT_EQ(Physics::OverlapSphere(Vector3{0, 2, 0}, 0.1f).size(), 1u);
}

TEST_F(ContactTest, BoundsAndClosestPointFollowTheShape) {
    GameObject* box = Box("Box", Vector3{1, 2, 3}, Vector3{2, 4, 6}, false);
    GameObject* capsule = GameObject::Create("Capsule");
    capsule->transform()->position(Vector3{10, 0, 0});
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    cap->radius(0.5f);
    cap->height(3.0f);
    // Direction 0 lays the capsule along the x axis, as the checks on its end and its width show.
    cap->direction(0);
    Step();
    // Centre (1, 2, 3) with size (2, 4, 6) gives corners at (0, 0, 0) and (2, 4, 6).
    const Bounds b = box->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.max().z, 6.0f, 1e-4f);
    const Vector3 inside{1, 2, 3};
    // A point inside the shape is its own closest point and is not moved to the surface.
    EXPECT_EQ(box->GetComponent<Collider>()->ClosestPoint(inside), inside);
    const Vector3 onFace = box->GetComponent<Collider>()->ClosestPoint(Vector3{5, 2, 3});
    EXPECT_NEAR(onFace.x, 2.0f, 1e-5f);
    const Vector3 capEnd = cap->ClosestPoint(Vector3{20, 0, 0});
    // The height of 3 includes the round caps, so the end lies at 10 + 1.5 = 11.5.
    EXPECT_NEAR(capEnd.x, 11.5f, 1e-5f);
    // The straight part runs from x = 9 to x = 11, so a point above x = 10.5 meets the side at one
    // radius, y = 0.5.
    const Vector3 capSide = cap->ClosestPoint(Vector3{10.5f, 3, 0});
    EXPECT_NEAR(capSide.y, 0.5f, 1e-5f);
    EXPECT_NEAR(cap->bounds().size().x, 3.0f, 1e-4f);
}

}  // namespace
