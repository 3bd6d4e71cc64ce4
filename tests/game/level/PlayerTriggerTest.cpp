// The player volume counts the player's colliders inside it (torso and
// hands): it fires when the first one enters, and again only after all have
// left and one comes back, at least a second after the last activation.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/level/Door.h"
#include "game/level/PlayerTrigger.h"
#include "game/player/Arm.h"
#include "game/player/Torso.h"
#include "tests/game/level/LevelTestSupport.h"

using game::PlayerTrigger;

namespace {

class PlayerTriggerTest : public level_tests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetFrameTime(0.25);
        volume = Make<PlayerTrigger>("Volume", [](PlayerTrigger* v) {
            v->gameObject()->AddComponent<engine::BoxCollider>()->isTrigger(true);
        });
        torso = PartWith<game::Torso>("Torso");
        leftHand = PartWith<game::Arm>("HandL");
        rightHand = PartWith<game::Arm>("HandR");
        crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
        Step(5);  // past the first second
    }

    template <typename Part>
    engine::Collider* PartWith(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<Part>();
        return go->AddComponent<engine::BoxCollider>();
    }
    void Enter(engine::Collider* c) { static_cast<engine::Script*>(volume)->OnTriggerEnter(c); }
    void Exit(engine::Collider* c) { static_cast<engine::Script*>(volume)->OnTriggerExit(c); }

    PlayerTrigger* volume = nullptr;
    engine::Collider* torso = nullptr;
    engine::Collider* leftHand = nullptr;
    engine::Collider* rightHand = nullptr;
    engine::Collider* crate = nullptr;
};

TEST_F(PlayerTriggerTest, TorsoAndHandTogetherFireOnce) {
    Enter(torso);
    Enter(leftHand);
    EXPECT_EQ(volume->_pNumPlayerColliders(), 2);
    EXPECT_TRUE(volume->_pIsPlayerInside());
    EXPECT_TRUE(volume->_pState());
    Step(8);  // two seconds inside: no further activation
    Enter(rightHand);
    EXPECT_EQ(volume->_pNumPlayerColliders(), 3);
    EXPECT_TRUE(volume->_pState());
}

TEST_F(PlayerTriggerTest, FiresAgainOnlyAfterEveryPartHasLeftAndOneReturns) {
    Enter(torso);
    Enter(leftHand);
    Step(8);
    Exit(torso);
    Enter(torso);  // the hand never left
    EXPECT_TRUE(volume->_pState());
    Exit(torso);
    Exit(leftHand);
    EXPECT_FALSE(volume->_pIsPlayerInside());
    Enter(rightHand);
    EXPECT_FALSE(volume->_pState()) << "fired again on the first part back";
}

TEST_F(PlayerTriggerTest, ReturnWithinOneSecondDoesNotFire) {
    Enter(torso);
    Step(2);
    Exit(torso);
    Enter(torso);  // half a second after the activation
    EXPECT_TRUE(volume->_pState());
    Step(8);  // still inside: staying does not fire it
    EXPECT_TRUE(volume->_pState());
}

TEST_F(PlayerTriggerTest, OtherCollidersAreIgnored) {
    Enter(crate);
    EXPECT_EQ(volume->_pNumPlayerColliders(), 0);
    EXPECT_FALSE(volume->_pState());
    Enter(torso);
    Exit(crate);
    EXPECT_EQ(volume->_pNumPlayerColliders(), 1);
}

TEST_F(PlayerTriggerTest, CountNeverGoesBelowZero) {
    Exit(leftHand);  // it was inside before the volume was
    EXPECT_EQ(volume->_pNumPlayerColliders(), 0);
    Enter(torso);
    EXPECT_TRUE(volume->_pState()) << "the stray exit must not swallow the next entry";
}

TEST_F(PlayerTriggerTest, SwitchedOffVolumeForgetsWhoWasInside) {
    Enter(torso);
    volume->gameObject()->SetActive(false);
    volume->gameObject()->SetActive(true);
    EXPECT_EQ(volume->_pNumPlayerColliders(), 0);
    Step(8);
    Enter(torso);  // reported again as it is found inside
    EXPECT_EQ(volume->_pNumPlayerColliders(), 1);
    EXPECT_FALSE(volume->_pState()) << "fired again";
}

TEST_F(PlayerTriggerTest, OpensTheDoorItTargets) {
    game::Door* door = Make<game::Door>("Door");
    volume->_targets = {door};
    Enter(leftHand);
    EXPECT_TRUE(door->_pState());
}

TEST_F(PlayerTriggerTest, FindsItsBoxAndOffersPlayerEntryPoints) {
    EXPECT_EQ(volume->_pCollider(), volume->GetComponent<engine::BoxCollider>());
    volume->OnPlayerEntered();
    EXPECT_TRUE(volume->_pState());
    volume->OnPlayerExited();
    EXPECT_TRUE(volume->_pState());
}

}  // namespace
