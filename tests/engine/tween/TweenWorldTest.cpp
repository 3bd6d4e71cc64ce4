// Tweens in a running world: ticked by the frame, shortcuts on transforms,
// scaled and unscaled time under a time scale, and targets that are destroyed.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TweenWorldTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(0.1);
    }
};

TEST_F(TweenWorldTest, TheFrameTicksTweensWithGameAndRealTime) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Step(2);
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.2f, 1e-5f);
    Time::timeScale(0.5f);
    Step(2);
    EXPECT_NEAR(scaled, 0.3f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.4f, 1e-5f);
    Time::timeScale(0.0f);  // game paused: only real-time tweens go on
    Step(2);
    EXPECT_NEAR(scaled, 0.3f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.6f, 1e-5f);
}

TEST_F(TweenWorldTest, TransformShortcutsMoveScaleAndRotate) {
    GameObject* go = GameObject::Create("Door");
    Transform* t = go->transform();
    t->localPosition(Vector3{1.0f, 2.0f, 0.0f});
    Tweens::LocalMoveZ(t, -1.1f, 0.2f).SetEase(Ease::Linear);
    Tweens::Scale(t, 3.0f, 0.4f).SetEase(Ease::Linear);
    Tweens::LocalRotate(t, Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.4f).SetEase(Ease::Linear);
    Step(1);
    EXPECT_NEAR(t->localPosition().z, -0.55f, 1e-5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f);  // other axes kept
    EXPECT_FLOAT_EQ(t->localPosition().y, 2.0f);
    Step(1);
    EXPECT_FLOAT_EQ(t->localPosition().z, -1.1f);
    EXPECT_NEAR(t->localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t->localEulerAngles().y, 45.0f, 1e-3f);
    Step(2);
    EXPECT_EQ(t->localScale(), (Vector3{3.0f, 3.0f, 3.0f}));
    EXPECT_NEAR(t->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(Tweens::IsTweening(t));

    Tweens::Move(t, Vector3{5.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(t), 1);
}

TEST_F(TweenWorldTest, TweenOfADestroyedObjectDiesWithoutTouchingIt) {
    GameObject* go = GameObject::Create("Mover");
    Transform* t = go->transform();
    int kills = 0, completes = 0;
    Tween move = Tweens::Move(t, Vector3{10.0f, 0.0f, 0.0f}, 1.0f)
                     .OnKill([&] { ++kills; })
                     .OnComplete([&] { ++completes; });
    float other = 0.0f;
    Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::LocalMoveY(t, 3.0f, 0.5f)).Append(Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f));
    Step(2);
    Object::DestroyImmediate(go);  // memory of the transform may be gone from here on
    Step(20);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(other, 1.0f);  // the rest of the sequence still plays
    EXPECT_FALSE(seq.IsActive());
    // A shortcut on a missing transform gives a dead handle and a warning.
    EXPECT_FALSE(Tweens::Move(nullptr, Vector3{}, 1.0f).SetEase(Ease::Linear).IsActive());
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "missing transform"));
}

TEST_F(TweenWorldTest, ColourAndVectorTweensThroughGetterAndSetter) {
    Color c{1.0f, 0.0f, 0.0f, 1.0f};
    Vector2 v{0.0f, 0.0f};
    Tweens::To([&] { return c; }, [&](const Color& x) { c = x; }, Color{0.0f, 0.0f, 1.0f, 0.0f}, 0.2f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](const Vector2& x) { v = x; }, Vector2{4.0f, -2.0f}, 0.2f).SetEase(Ease::Linear);
    Step(1);
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(v.x, 2.0f, 1e-5f);
    EXPECT_NEAR(v.y, -1.0f, 1e-5f);
    Step(1);
    EXPECT_EQ(c, (Color{0.0f, 0.0f, 1.0f, 0.0f}));
}

// A script that starts a tween when shown and ends its own object when the
// tween completes, the way popups end themselves.
class SelfEndingPopup : public Script {
public:
    float alpha = 1.0f;
    void OnStart() override {
        alpha = 1.0f;
        Sequence seq = Tweens::Sequence();
        seq.Append(Tweens::FromTo([this](float a) { alpha = a; }, 0.0f, 1.0f, 0.3f).SetEase(Ease::InOutQuad))
            .AppendInterval(0.3f)
            .Append(Tweens::Fade([this] { return alpha; }, [this](float a) { alpha = a; }, 0.0f, 0.3f)
                        .SetEase(Ease::InOutQuad));
        seq.SetTarget(this).OnComplete([this] { Object::Destroy(gameObject()); });
    }
};

TEST_F(TweenWorldTest, CompletionCallbackMayDestroyTheTweensOwner) {
    GameObject* go = GameObject::Create("Popup");
    auto* popup = go->AddComponent<SelfEndingPopup>();
    Step(1);  // Start, then the tween's first tick in the same frame
    EXPECT_NEAR(popup->alpha, EaseEvaluate(Ease::InOutQuad, 1.0f / 3.0f), 1e-4f);
    Ref<GameObject> ref(go);
    Step(9);
    EXPECT_FALSE(ref);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace
