// The player's body: velocity history, depth keeper, leg push, torso lock,
// speed rules and the model's lean.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/CalculateVelocityFromDeltaPos.h"
#include "game/player/KeepRigidbodyAtZeroZ.h"
#include "tests/game/GameTestUtil.h"

using namespace engine;
using game::Arm;
using game::eLeftOrRight;

namespace {

// Steps physics frames and reads back velocities, positions and lock states to pin down how the
// player's body moves. The earlier tests put one component on a bare body from FreeBody, while
// most later ones call LoadLevel first and then work through the fixture's torso, torsoBody,
// player, left and right. Many expected values are worked out by hand from a step of 0.02 s, so
// Step(5) means 0.1 s. A change to that step, or to the rates in the tested components, shifts
// those numbers.
class PlayerBodyTest : public game_test::GameFixture {
protected:
    // Gravity is off so that the velocity a test sets changes only through the component under
    // test. The small collider radius lets two such bodies stand a few units apart without
    // touching.
    Rigidbody* FreeBody(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<SphereCollider>()->radius(0.2f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity(false);
        return rb;
    }
};

// ---- CalculateVelocityFromDeltaPos ----

TEST_F(PlayerBodyTest, HistoryHoldsATenthOfASecondOfSteps) {
    // The slot count is 0.1 s divided by the step, with the fraction dropped and a floor of one:
    // 0.1 / 0.03 gives 3, and 0.1 / 0.2 gives 0.5 but still needs one slot.
    const struct {
        float step;
        std::size_t slots;
    } cases[] = {{0.02f, 5}, {0.2f, 1}, {0.03f, 3}, {0.001f, 100}};
    for (const auto& c : cases) {
        // The step must be set before the component is added, because the history is already sized
        // by the time AddComponent returns.
        Time::fixedDeltaTime(c.step);
        auto* calc = GameObject::Create("Probe")->AddComponent<game::CalculateVelocityFromDeltaPos>();
        EXPECT_EQ(calc->_velocityHistory.size(), c.slots) << c.step;
        // A history that has recorded nothing yet reports zero velocity.
        EXPECT_EQ(calc->GetMaxVelocityFromHistory(), Vector2::zero());
    }
}

TEST_F(PlayerBodyTest, HistoryRecordsPlanarVelocityAndPicksTheFastest) {
    Rigidbody* rb = FreeBody("Mover");
    auto* calc = rb->gameObject()->AddComponent<game::CalculateVelocityFromDeltaPos>();
    // The depth speed of 7 is there to be ignored: the history keeps x and y alone.
    rb->velocity(Vector3{3, -1, 7});
    Step(3);
    EXPECT_NEAR(calc->_pVelocitySmoothed().x, 3.0f, 1e-3f);
    EXPECT_NEAR(calc->_pVelocitySmoothed().y, -1.0f, 1e-3f);
    // A later slower step does not hide the fastest one still in the history.
    rb->velocity(Vector3{0.5f, 0, 0});
    // Three fast steps and two slow ones fill the five slots exactly, so the 3.0 entries are still
    // present.
    Step(2);
    EXPECT_NEAR(calc->GetMaxVelocityFromHistory().x, 3.0f, 1e-3f);
    // Five more slow steps overwrite all five slots, so both the maximum and the average drop to
    // 0.5.
    Step(5);
    EXPECT_NEAR(calc->GetMaxVelocityFromHistory().x, 0.5f, 1e-3f);
    EXPECT_NEAR(calc->GetAverageVelocityFromHistory().x, 0.5f, 1e-3f);
}

TEST_F(PlayerBodyTest, EqualSpeedsKeepTheLaterSlot) {
    auto* calc = GameObject::Create("Probe")->AddComponent<game::CalculateVelocityFromDeltaPos>();
    // The first three entries all have speed 1, so the result shows how a tie is settled: the
    // third one wins. The average is taken per axis: x is 1 / 4 = 0.25 and y is (1 - 1 + 0.5) / 4
    // = 0.125.
    calc->_velocityHistory = {{1, 0}, {0, 1}, {0, -1}, {0, 0.5f}};
    EXPECT_EQ(calc->GetMaxVelocityFromHistory(), (Vector2{0, -1}));
    EXPECT_EQ(calc->GetAverageVelocityFromHistory(), (Vector2{0.25f, 0.125f}));
}

// ---- KeepRigidbodyAtZeroZ ----

TEST_F(PlayerBodyTest, DepthKeeperFreezesDepthAndZeroesIt) {
    Rigidbody* rb = FreeBody("Kept");
    // Set before the keeper is added, to show that the keeper adds its depth freeze to the
    // existing constraints and does not replace them.
    rb->constraints(RigidbodyConstraints::FreezeRotationX);
    auto* keeper = rb->gameObject()->AddComponent<game::KeepRigidbodyAtZeroZ>();
    EXPECT_TRUE(keeper->enabled());
    EXPECT_TRUE(HasFlags(rb->constraints(), RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX));
    // Freezing the z axis would by itself hold the body at depth 3, so the keeper also has to
    // write the depth back to 0. The x check shows that the rest of the position is left alone.
    rb->transform()->position(Vector3{1, 2, 3});
    Step();
    EXPECT_FLOAT_EQ(rb->transform()->position().z, 0.0f);
    EXPECT_FLOAT_EQ(rb->transform()->position().x, 1.0f);
}

TEST_F(PlayerBodyTest, DepthKeeperWithoutABodyLogsAndSwitchesOff) {
    GameObject* go = GameObject::Create("NoBody");
    auto* keeper = go->AddComponent<game::KeepRigidbodyAtZeroZ>();
    EXPECT_FALSE(keeper->enabled());
    EXPECT_TRUE(HasLog(LogType::Error, "There is no Rigidbody attached to this object"));
    // Stepping on shows that the switched-off keeper does not go on to use the missing body.
    Step(2);
}

// ---- Leg ----

TEST_F(PlayerBodyTest, LegsPushInDepthOnASquareWaveAQuarterPeriodApart) {
    auto makeLeg = [this](eLeftOrRight side) {
        Rigidbody* rb = FreeBody(side == eLeftOrRight::LEFT ? "L" : "R");
        // The legs stand four units apart so that their colliders cannot meet and disturb the
        // depth speeds.
        rb->position(Vector3{side == eLeftOrRight::LEFT ? -2.0f : 2.0f, 0, 0});
        auto* leg = rb->gameObject()->AddComponent<game::Leg>();
        leg->_leftOrRight = side;
        leg->_rigidbody = rb;
        return rb;
    };
    Rigidbody* l = makeLeg(eLeftOrRight::LEFT);
    Rigidbody* r = makeLeg(eLeftOrRight::RIGHT);
    // Depth speed is the integral of +-0.5: left -0.5 until 2 s; right -0.5 until 1 s, then +0.5 until 3 s.
    const struct {
        // The times are absolute. At 1.5 s the right leg has 1 s of -0.5 and 0.5 s of +0.5, which
        // gives -0.25. At 2.5 s the left leg has 2 s of -0.5 and 0.5 s of +0.5, which gives -0.75.
        double t;
        float left, right;
    } checks[] = {{0.5, -0.25f, -0.25f}, {1.5, -0.75f, -0.25f}, {2.5, -0.75f, 0.25f}};
    double now = 0.0;
    for (const auto& c : checks) {
        // Steps only the part since the previous check, because the speeds build up across all
        // three.
        StepSeconds(c.t - now);
        now = c.t;
        EXPECT_NEAR(l->velocity().z, c.left, 0.02f) << c.t;
        EXPECT_NEAR(r->velocity().z, c.right, 0.02f) << c.t;
        EXPECT_FLOAT_EQ(l->velocity().x, 0.0f);
    }
}

// ---- Torso lock ----

TEST_F(PlayerBodyTest, LockedTorsoBrakesWithAHalfLifeOfFiftyMilliseconds) {
    LoadLevel();
    // Drag is removed so that the lock is the only thing slowing the torso.
    torsoBody->drag(0.0f);
    torsoBody->velocity(Vector3{10, 0, 0});
    torso->RequestPositionLocked(this, true);
    EXPECT_TRUE(torso->_isLocked);
    Step(5);  // 0.1 s: two half-lives
    // Speed 10 halves to 5 after 0.05 s and to 2.5 after 0.1 s. The tolerance leaves room for
    // braking in discrete steps.
    EXPECT_NEAR(torsoBody->velocity().magnitude(), 2.5f, 0.3f);
    torso->RequestPositionLocked(this, false);
    EXPECT_FALSE(torso->_isLocked);
}

TEST_F(PlayerBodyTest, LockHoldsUntilTheLastRequesterWithdraws) {
    LoadLevel();
    GameObject* lever = GameObject::Create("Lever");
    GameObject* volume = GameObject::Create("Volume");
    torso->RequestPositionLocked(lever, true);
    torso->RequestPositionLocked(volume, true);
    torso->RequestPositionLocked(lever, false);
    EXPECT_TRUE(torso->_isLocked);
    // Requests are tracked per requester. A plain counter would reach zero on this repeated
    // withdrawal and unlock the torso while the volume still asks for the lock.
    torso->RequestPositionLocked(lever, false);  // again: still one request left
    EXPECT_TRUE(torso->_isLocked);
    torso->RequestPositionLocked(volume, false);
    EXPECT_FALSE(torso->_isLocked);
}

TEST_F(PlayerBodyTest, LockDefaultIsTheValueBeforeCreation) {
    GameObject* go = GameObject::Create("Torso");
    engine::SceneManager::GetActiveScene();
    auto* t = go->AddComponent<game::Torso>();
    // Built with its editor value already applied: created locked by default.
    GameObject* go2 = GameObject::Create("Torso2");
    // The object is inactive while the component is added, so _isLocked can be set before the
    // torso takes its current value as the default. The first torso was added to an active object
    // and so defaults to unlocked.
    go2->SetActive(false);
    auto* t2 = go2->AddComponent<game::Torso>();
    t2->_isLocked = true;
    go2->SetActive(true);
    EXPECT_FALSE(t->_isLocked);
    EXPECT_TRUE(t2->_isLocked);
    // Withdrawing a request that was never made leaves the default in place.
    t2->RequestPositionLocked(go, false);
    EXPECT_TRUE(t2->_isLocked);
    t2->RequestPositionLocked(go, true);
    t2->RequestPositionLocked(go, false);
    EXPECT_TRUE(t2->_isLocked);  // back to its default
}

// ---- Player speed rules ----

TEST_F(PlayerBodyTest, MinimumSpeedPushesARestingTorsoAlongItsUpAxis) {
    LoadLevel();
    player->_speedMin = 1.0f;
    player->_accelerationToAchieveMinSpeed = 5.0f;
    Find("Player")->transform()->rotation(Quaternion::Euler(0, 0, 90));  // the torso's up is now -x
    // Ten steps are 0.2 s, so an acceleration of 5 can add at most about 1 unit of speed,
    // comfortably past the 0.3 checked here. The sideways check allows some drift but requires the
    // push to follow the torso's up axis.
    Step(10);
    EXPECT_LT(torsoBody->velocity().x, -0.3f);
    EXPECT_LT(std::fabs(torsoBody->velocity().y), 0.3f * std::fabs(torsoBody->velocity().x));
    EXPECT_FLOAT_EQ(torsoBody->velocity().z, 0.0f);
    StepSeconds(2.0);
    // The push has to level off at the minimum speed. Unchecked, 2 s at an acceleration of 5 would
    // add about 10.
    EXPECT_NEAR(torsoBody->velocity().magnitude(), 1.0f, 0.15f);
}

TEST_F(PlayerBodyTest, WithoutMinimumSpeedTheTorsoComesToRest) {
    LoadLevel();
    torsoBody->velocity(Vector3{1, 0, 0});
    StepSeconds(4.0);
    // _speedMin is left as LoadLevel gives it, so nothing keeps the torso at its starting speed of
    // 1.
    EXPECT_LT(torsoBody->velocity().magnitude(), 0.5f);
}

TEST_F(PlayerBodyTest, HoldingAWallStopsTheMinimumSpeedButNotTheClamps) {
    LoadLevel();
    player->_speedMin = 2.0f;
    player->_accelerationToAchieveMinSpeed = 50.0f;
    right->HoldObject(Find("WallRight")->GetComponent<game::Holdable>());
    EXPECT_TRUE(player->_pIsHoldingWall());
    EXPECT_EQ(player->_pArmHoldingWall(), right);
    // Twenty steps are 0.4 s, in which an acceleration of 50 would easily reach the minimum speed
    // of 2, so a speed under 0.2 shows that no push took place.
    Step(20);
    EXPECT_LT(torsoBody->velocity().magnitude(), 0.2f);  // pinned, not pushed

    right->ReleaseHeldObject();
    // With the minimum at zero, the push cannot mix with the clamps checked next.
    player->_speedMin = 0.0f;
    player->_speedMax = 3.0f;
    player->_angVelMax = 1.0f;
    torsoBody->velocity(Vector3{30, 0, 0});
    torsoBody->angularVelocity(Vector3{0, 0, 5});
    // A single step must be enough to bring speed 30 down to 3 and spin 5 down to 1. The small
    // margins absorb float rounding.
    Step();
    EXPECT_LE(torsoBody->velocity().magnitude(), 3.0f + 1e-3f);
    EXPECT_LE(std::fabs(torsoBody->angularVelocity().z), 1.0f + 1e-3f);
}

// ---- arms, looked up ----

TEST_F(PlayerBodyTest, ArmLookups) {
    LoadLevel();
    EXPECT_EQ(player->GetArm(eLeftOrRight::LEFT), left);
    EXPECT_EQ(player->GetArm(eLeftOrRight::RIGHT), right);
    // A side outside the enum gives null and does not fall back to one of the arms.
    EXPECT_EQ(player->GetArm(static_cast<eLeftOrRight>(2)), nullptr);
    EXPECT_EQ(player->GetArmWithClosestShoulderToPoint(Vector2{-5, 0}), left);
    EXPECT_EQ(player->GetArmWithClosestShoulderToPoint(Vector2{5, 0}), right);
    // Equally far from both shoulders: the right arm.
    const Vector2 mid = (left->_pWorldShoulderPos() + right->_pWorldShoulderPos()) / 2.0f;
    EXPECT_EQ(player->GetArmWithClosestShoulderToPoint(mid), right);

    auto* crate = Find("Crate")->GetComponent<game::Holdable>();
    EXPECT_EQ(player->GetArmHoldingObject(crate), nullptr);
    left->HoldObject(crate);
    EXPECT_EQ(player->GetArmHoldingObject(crate->GetComponent<Collider>()), left);
    // The right arm holds nothing at this point, so a plain pointer comparison would match null
    // with it. A null query must find no arm.
    EXPECT_EQ(player->GetArmHoldingObject(nullptr), nullptr);
}

// ---- the model ----

TEST_F(PlayerBodyTest, ModelLeansBackUnlessBothArmsSpreadAndTurnsAfterTheReach) {
    LoadLevel();
    Transform* model = Find("Player/Torso/Model")->transform();
    struct Case {
        Vector2 l, r;
        float z, pitch, yaw;  // expected local z and Euler angles
    };
    // Depth goes from -0.2 at rest to 0 with both arms fully outward, and a left arm at half
    // spread gives -0.1. Yaw is 90 times the mean x: (-0.5 + 1) / 2 = 0.25 gives 22.5. A downward
    // reach pitches the model by up to 45 degrees, while an upward one leaves the pitch at 0.
    const Case cases[] = {
        {{0, 0}, {0, 0}, -0.2f, 0, 0},
        {{-1, 0}, {1, 0}, 0.0f, 0, 0},
        {{-0.5f, 0}, {1, 0}, -0.1f, 0, 22.5f},
        {{0, -1}, {0, -1}, -0.2f, 45, 0},
        {{0, 1}, {0, 1}, -0.2f, 0, 0},
        {{1, 0}, {1, 0}, -0.2f, 0, 90},
    };
    for (const Case& c : cases) {
        left->_pNormExtensionVector(c.l);
        right->_pNormExtensionVector(c.r);
        // The model moves to its pose over time, so it gets 1.5 s to settle before it is measured.
        StepSeconds(1.5);
        EXPECT_NEAR(model->localPosition().z, c.z, 1e-4f);
        const Vector3 e = model->localEulerAngles();
        // Angles just below zero can read as nearly 360. Wrapping turns 359.8 into -0.2, which
        // then compares correctly with an expected 0.
        auto wrap = [](float a) { return a > 180.0f ? a - 360.0f : a; };
        EXPECT_NEAR(wrap(e.x), c.pitch, 0.5f) << c.l.ToString() << c.r.ToString();
        EXPECT_NEAR(wrap(e.y), c.yaw, 0.5f) << c.l.ToString() << c.r.ToString();
    }
    // Holding a wall turns the model 45 degrees towards that arm, and the
    // other arm's reach decides the pitch.
    left->_pNormExtensionVector(Vector2{0, 0});
    // Averaged with the left arm's zero reach, this would pitch the model by only 22.5 degrees.
    // The expected 45 shows that the free arm counts alone.
    right->_pNormExtensionVector(Vector2{0, -1});
    left->HoldObject(Find("WallLeft")->GetComponent<game::Holdable>());
    StepSeconds(1.5);
    EXPECT_NEAR(model->localEulerAngles().y, 45.0f, 0.5f);
    EXPECT_NEAR(model->localEulerAngles().x, 45.0f, 0.5f);
}

TEST_F(PlayerBodyTest, ColliderDebugRenderersAreHiddenAtCreationAndCanBeShown) {
    GameObject* root = GameObject::Create("Player");
    GameObject* shown = GameObject::Create("Debug", root->transform());
    shown->tag(game::Player::COLLIDER_DEBUG_RENDERER_TAG);
    GameObject* plain = GameObject::Create("Plain", root->transform());
    // The children must exist before this call, because the player hides tagged objects while it
    // is being created.
    auto* p = root->AddComponent<game::Player>();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(plain->activeSelf());
    // The tagged object is inactive by now, so the player must still be able to reach it in that
    // state.
    p->SetDebugColliderRenderersEnabled(true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(HasLog(LogType::Error, "[Player] No torso body linked; the player cannot move"));
}

}  // namespace
