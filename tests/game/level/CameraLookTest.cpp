// An animated change of a piece the game camera cannot see sends the camera
// to look at it for two seconds; a change in view, or one made without
// animation (start-up), leaves the camera alone.
#include <gtest/gtest.h>

#include <vector>

#include "core/extensions/ExtensionsCamera.h"
#include "engine/math/CameraMath.h"
#include "game/level/Door.h"
#include "game/level/ILevelCamera.h"
#include "game/level/Trigger.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::Vector3;

namespace {

// A game camera that sees what a real lens at its object's pose sees, and
// records the looks it is asked for.
class RecordingCamera : public engine::Script, public game::ILevelCamera {
public:
    struct Look {
        engine::Transform* target;
        float duration;
    };
    std::vector<Look> looks;

    bool IsInView(const Vector3& worldPoint) const override {
        engine::CameraView view;
        view.position = transform()->position();
        view.rotation = transform()->rotation();
        return TrelkEngine::Extensions::IsInView(view, worldPoint);
    }
    void TemporarilyLookAt(engine::Transform* target, float duration) override {
        looks.push_back({target, duration});
    }
};

class CameraLookTest : public level_tests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetFrameTime(0.25);
        // The camera ten units in front of the plane, looking at the origin.
        engine::GameObject* go = engine::GameObject::Create("GameCamera");
        go->transform()->position(Vector3{0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<RecordingCamera>();
    }

    game::Door* DoorAt(const Vector3& p) {
        return Make<game::Door>("Door", [&](game::Door* d) { d->transform()->position(p); });
    }

    RecordingCamera* camera = nullptr;
};

TEST_F(CameraLookTest, AnimatedChangeOutOfViewLooksAtThePieceForTwoSeconds) {
    game::Door* far = DoorAt(Vector3{100.0f, 0.0f, 0.0f});
    far->SetState(true, true);
    ASSERT_EQ(camera->looks.size(), 1u);
    EXPECT_EQ(camera->looks[0].target, far->transform());
    EXPECT_FLOAT_EQ(camera->looks[0].duration, 2.0f);
}

TEST_F(CameraLookTest, ChangesInViewOrWithoutAnimationLeaveTheCameraAlone) {
    game::Door* near = DoorAt(Vector3{1.0f, 1.0f, 0.0f});
    game::Door* far = DoorAt(Vector3{100.0f, 0.0f, 0.0f});
    near->SetState(true, true);
    far->SetState(true, false);
    EXPECT_TRUE(camera->looks.empty());
}

TEST_F(CameraLookTest, TriggerOnAtStartMovesNoCamera) {
    game::Door* far = DoorAt(Vector3{100.0f, 0.0f, 0.0f});
    Make<game::Trigger>("Switch", [&](game::Trigger* t) {
        t->_initialState = true;
        t->_targets = {far};
        t->transform()->position(Vector3{-100.0f, 0.0f, 0.0f});
    });
    Step(2);
    EXPECT_TRUE(far->_pState());
    EXPECT_TRUE(camera->looks.empty());
}

TEST_F(CameraLookTest, ActivationLooksAtEachPieceOutOfView) {
    game::Door* far = DoorAt(Vector3{100.0f, 0.0f, 0.0f});
    game::Door* near = DoorAt(Vector3{0.0f, 1.0f, 0.0f});
    auto* t = Make<game::Trigger>("Switch", [&](game::Trigger* t) { t->_targets = {near, far}; });
    Step(5);
    ASSERT_TRUE(t->TryToTrigger());
    ASSERT_EQ(camera->looks.size(), 1u) << "the switch itself and the near door are in view";
    EXPECT_EQ(camera->looks[0].target, far->transform());
}

TEST_F(CameraLookTest, LevelWithoutAGameCameraJustChanges) {
    engine::Object::DestroyImmediate(camera->gameObject());
    game::Door* far = DoorAt(Vector3{100.0f, 0.0f, 0.0f});
    far->SetState(true, true);
    EXPECT_TRUE(far->_pState());
}

}  // namespace
