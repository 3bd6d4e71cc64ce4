#pragma once
// Game tests run whole frames of one physics step each (0.02 s), on the
// physics test level or on small hand-made bodies.

#include <string>

#include "content/testlevel/TestLevel.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "game/camera/CameraController.h"
#include "game/player/Arm.h"
#include "game/player/Holdable.h"
#include "game/player/Leg.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"
#include "tests/support/EngineFixture.h"

namespace game_test {

inline constexpr double kStep = 0.02;

class GameFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(kStep);
    }
    // Loads the physics test level and lets it settle (the hands start an
    // arm's length out and are pulled in to their shoulders).
    void LoadLevel() {
        content::RegisterPhysicsTestLevel();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(content::kPhysicsTestLevelName));
        StepSeconds(1.0);
        player = game::Player::_pInstance();
        ASSERT_NE(player, nullptr);
        left = player->_pArmLeft();
        right = player->_pArmRight();
        torso = player->_pTorso();
        torsoBody = torso->_pRigidbody();
    }
    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }

    game::Player* player = nullptr;
    game::Arm* left = nullptr;
    game::Arm* right = nullptr;
    game::Torso* torso = nullptr;
    engine::Rigidbody* torsoBody = nullptr;
};

}  // namespace game_test
