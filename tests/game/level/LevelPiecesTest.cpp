// Level pieces built by the authoring helpers, in a running physics world:
// a crate falling onto a button opens the door it targets, the player's
// torso and hand passing through a volume open another, and the pieces come
// out of the helpers in their initial state.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/level1/LevelPieces.h"
#include "content/testlevel/TestLevel.h"
#include "engine/scene/SceneManager.h"
#include "game/player/Player.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Button.h"
#include "game/level/Debris.h"
#include "game/level/Door.h"
#include "game/level/Floor.h"
#include "game/level/PlayerTrigger.h"
#include "game/level/TriggerPath.h"
#include "game/level/Wall.h"
#include "game/player/Arm.h"
#include "game/player/Holdable.h"
#include "game/player/Torso.h"
#include "tests/game/level/LevelTestSupport.h"

namespace pieces = content::level1;
using engine::Vector2;
using engine::Vector3;

namespace {

// The tests build pieces with the authoring helpers, let bodies move through the physics world and
// read the resulting states of buttons, volumes and doors. Control runs from a contact to the
// trigger and on to the door in its target list. A reusable trigger switches its door back on a
// second activation, so the door's state also shows how often it fired. Tests that expect an
// activation first wait out the opening second.
class LevelPiecesTest : public level_tests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetFrameTime(0.02);  // one physics step per frame
    }

    // A kinematic body carrying the player part P, moved by the test.
    template <typename P>
    engine::Rigidbody* PlayerPart(const char* name, const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->position(at);
        go->AddComponent<engine::SphereCollider>()->radius(0.3f);
        go->AddComponent<P>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity and contacts leave it where the test puts it and only the test
        // moves it in or out of a volume.
        body->isKinematic(true);
        return body;
    }
};

TEST_F(LevelPiecesTest, HelpersBuildPiecesInTheirInitialState) {
    game::Door* closed = pieces::MakeDoor(nullptr, Vector3{2.0f, 1.5f, 0.0f});
    game::Door* open = pieces::MakeDoor(nullptr, Vector3{4.0f, 1.5f, 0.0f}, true);
    EXPECT_TRUE(closed->gameObject()->activeInHierarchy());
    EXPECT_TRUE(closed->_collider->enabled());
    EXPECT_FALSE(open->_collider->enabled());
    EXPECT_FLOAT_EQ(open->_model->localPosition().z, game::Door::MODEL_Z_OPEN);

    game::Button* button = pieces::MakeButton(nullptr, Vector3{}, 0.0f, {closed}, false);
    // The last argument of MakeButton decides whether it can be used again; false makes it single
    // use.
    EXPECT_FALSE(button->_canBeTriggeredMultipleTimes);
    ASSERT_EQ(button->_targets.size(), 1u);
    EXPECT_EQ(button->_buttonTransform->localPosition(), (Vector3{0.0f, game::Button::BUTTON_Y_OFF, 0.0f}));

    game::Wall* wall = pieces::MakeWall(nullptr, Vector3{-5.0f, 0.0f, 0.0f}, Vector2{1.0f, 6.0f});
    ASSERT_NE(wall->GetComponent<game::Holdable>(), nullptr);
    EXPECT_TRUE(wall->GetComponent<game::Holdable>()->_pIsWall()) << "walls are static holdables";
    game::Floor* floor = pieces::MakeFloor(nullptr, Vector3{0.0f, -1.0f, 0.0f}, Vector2{20.0f, 1.0f});
    // Helpers take a size in the plane and add the shared depth as z, so 20 by 1 becomes 20 by 1
    // by kGeometryDepth.
    EXPECT_EQ(floor->GetComponent<engine::BoxCollider>()->size(), (Vector3{20.0f, 1.0f, pieces::kGeometryDepth}));

    game::TriggerPath* path = pieces::MakeTriggerPath(nullptr, {Vector3{}, Vector3{1.0f, 0.0f, 0.0f}}, true);
    EXPECT_TRUE(path->_pState());

    game::PlayerTrigger* volume = pieces::MakePlayerVolume(nullptr, Vector3{}, Vector2{2.0f, 2.0f}, {open});
    EXPECT_TRUE(volume->_pCollider()->isTrigger());
    // The reuse argument was left out above, so a player volume is single use unless told
    // otherwise.
    EXPECT_FALSE(volume->_canBeTriggeredMultipleTimes);
}

TEST_F(LevelPiecesTest, CrateFallingOntoAButtonOpensItsDoor) {
    pieces::MakeFloor(nullptr, Vector3{0.0f, -0.5f, 0.0f}, Vector2{20.0f, 1.0f});
    game::Door* door = pieces::MakeDoor(nullptr, Vector3{5.0f, 1.5f, 0.0f});
    game::Button* button = pieces::MakeButton(nullptr, Vector3{0.0f, 0.05f, 0.0f}, 0.0f, {door});
    StepUntilTime(1.1);  // past the first second, when nothing may fire
    // Made only after the wait: a crate already falling could land within the first second, when
    // its contact would open nothing.
    game::Debris* crate = pieces::MakeDebris(nullptr, Vector3{0.0f, 3.0f, 0.0f}, Vector3{0.5f, 0.5f, 0.5f});
    // Equality with this one flag also shows that the crate may still rotate about every axis
    // while it stays in the plane.
    EXPECT_EQ(crate->_rigidbody->constraints(), engine::RigidbodyConstraints::FreezePositionZ);
    EXPECT_FALSE(crate->GetComponent<game::Holdable>()->_pIsWall()) << "loose: held and thrown";
    // Covers the fall and, after it, the door's 0.2 s slide, since the model's final depth is
    // checked too.
    StepSeconds(2.0);
    EXPECT_TRUE(button->_pState());
    EXPECT_TRUE(door->_pState());
    EXPECT_FALSE(door->_collider->enabled());
    EXPECT_FLOAT_EQ(door->_model->localPosition().z, game::Door::MODEL_Z_OPEN);
}

TEST_F(LevelPiecesTest, TorsoAndHandPassingThroughAVolumeOpenItsDoorOnce) {
    game::Door* door = pieces::MakeDoor(nullptr, Vector3{10.0f, 0.0f, 0.0f});
    game::PlayerTrigger* volume =
        pieces::MakePlayerVolume(nullptr, Vector3{}, Vector2{2.0f, 2.0f}, {door}, true);
    // The volume reaches from x = -1 to 1. Both parts start left of it, and a radius of 0.3 at x =
    // -3 ends at -2.7, so nothing overlaps yet.
    engine::Rigidbody* torso = PlayerPart<game::Torso>("Torso", Vector3{-3.0f, 0.0f, 0.0f});
    engine::Rigidbody* hand = PlayerPart<game::Arm>("Hand", Vector3{-3.5f, 0.5f, 0.0f});
    StepUntilTime(1.1);

    torso->position(Vector3{0.0f, 0.0f, 0.0f});
    hand->position(Vector3{-0.5f, 0.5f, 0.0f});
    // Contacts are reported by the physics step, so the new positions need frames before the count
    // can change.
    Step(3);
    EXPECT_EQ(volume->_pNumPlayerColliders(), 2);
    EXPECT_TRUE(door->_pState());

    // Only the torso leaves. The count drops from 2 to 1 but not to 0, so the player still counts
    // as inside.
    torso->position(Vector3{3.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(volume->_pNumPlayerColliders(), 1);
    // Longer than the one-second pause between activations, so a wrong second firing would not be
    // hidden by that pause.
    StepSeconds(1.5);
    EXPECT_TRUE(door->_pState()) << "the hand still inside: no new activation";
    hand->position(Vector3{3.0f, 1.0f, 0.0f});
    Step(3);
    EXPECT_FALSE(volume->_pIsPlayerInside());
    // The count went to 0 before this, which makes the hand's return a new entry. It is the second
    // activation, so the open door closes.
    hand->position(Vector3{0.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_FALSE(door->_pState()) << "back inside after everyone left: fires again";
}

TEST_F(LevelPiecesTest, PlayerFlyingThroughAVolumeFiresItOnceForTorsoAndHands) {
    content::RegisterPhysicsTestLevel();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(content::kPhysicsTestLevelName));
    Step();
    game::Player* player = game::Player::_pInstance();
    ASSERT_NE(player, nullptr);
    game::Door* door = pieces::MakeDoor(nullptr, Vector3{6.0f, 0.0f, 0.0f}, false, Vector2{0.4f, 1.0f});
    game::PlayerTrigger* volume =
        pieces::MakePlayerVolume(nullptr, Vector3{3.0f, 0.0f, 0.0f}, Vector2{1.0f, 3.0f}, {door}, true);
    door->transform()->position(Vector3{6.0f, 4.0f, 0.0f});  // out of the way, in view
    StepUntilTime(1.1);

    // At a steady 4 m/s the 60 frames of 0.02 s below cover 4.8 m, well over the volume's width of
    // 1 m.
    player->_pTorso()->_pRigidbody()->velocity(Vector3{4.0f, 0.0f, 0.0f});
    int mostInside = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        // The peak is kept frame by frame because the parts may have left again by the end of the
        // loop.
        mostInside = std::max(mostInside, volume->_pNumPlayerColliders());
    }
    EXPECT_GE(mostInside, 2) << "torso and hands were inside together";
    EXPECT_TRUE(volume->_pState()) << "one activation: a second would have switched it back";
    EXPECT_TRUE(door->_pState());
}

}  // namespace
