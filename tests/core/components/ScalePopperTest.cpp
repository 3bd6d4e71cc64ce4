// The pop: up to the peak over _popTime, back to the base over _unpopTime,
// end callbacks once; the static Pop removes its component again; degenerate
// timings end instead of producing NaN or running for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/components/ScalePopper.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::Easing;
using TrelkEngine::ScalePopper;

namespace {

class ScalePopperTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(0.05);
        go = engine::GameObject::Create("Popped");
        go->transform()->localScale(engine::Vector3{2.0f, 1.0f, 0.5f});
    }
    ScalePopper* MakePopper(float popTime, float unpopTime, float peak = 2.0f,
                            Easing::EaseType ease = Easing::EaseType::Linear) {
        auto* p = go->AddComponent<ScalePopper>();
        p->_popTime = popTime;
        p->_unpopTime = unpopTime;
        p->_popScale = peak;
        p->_popEasing = ease;
        p->_unpopEasing = ease;
        return p;
    }
    float ScaleX() const { return go->transform()->localScale().x / 2.0f; }
    engine::GameObject* go = nullptr;
};

TEST_F(ScalePopperTest, RisesToThePeakFallsBackAndRunsItsCallbacksOnce) {
    ScalePopper* p = MakePopper(0.1f, 0.2f);
    int ended = 0;
    p->TriggerPop([&] { ++ended; });
    Step(2);  // 0.1 s
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-4f);
    EXPECT_EQ(go->transform()->localScale().z, 0.5f * p->_pCurrentScale());  // every axis from the base
    Step(2);  // 0.2 s: half way down
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-4f);
    EXPECT_EQ(ended, 0);
    Step(2);  // 0.3 s
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(p->_pIsPopping());
    EXPECT_TRUE(p->_onNextPopEnd.empty());
    Step(4);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(ScalePopperTest, ARestartKeepsEarlierCallbacksForTheRestartedEnd) {
    ScalePopper* p = MakePopper(0.1f, 0.2f);
    int first = 0, second = 0;
    p->TriggerPop([&] { ++first; });
    Step(4);  // 0.2 s in
    p->TriggerPop([&] { ++second; });
    Step(4);  // 0.2 s into the restarted pop: not over yet
    EXPECT_EQ(first + second, 0);
    Step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ScalePopperTest, DefaultPopStartsOnTheFallFromThePeak) {
    auto* p = go->AddComponent<ScalePopper>();
    p->TriggerPop();
    Step();
    EXPECT_GT(ScaleX(), 1.9f);  // 0.05 s into an ease-in fall of 0.2 s
    Step(4);
    EXPECT_FALSE(p->_pIsPopping());
}

TEST_F(ScalePopperTest, DegenerateTimingsEndWithAFiniteScale) {
    struct Case {
        const char* what;
        float popTime, unpopTime, peak;
        Easing::EaseType ease;
        int framesToEnd;  // frames of 0.05 s; the pop is still running one frame before
    };
    const Case cases[] = {
        {"no fall at all", 0.0f, 0.0f, 2.0f, Easing::EaseType::Linear, 1},
        {"negative fall", 0.1f, -1.0f, 2.0f, Easing::EaseType::Linear, 2},
        {"NaN fall", 0.1f, NAN, 2.0f, Easing::EaseType::Linear, 2},
        {"infinite fall", 0.0f, INFINITY, 2.0f, Easing::EaseType::Linear, 1},
        // A rise that takes no time still leaves the whole fall to run.
        {"negative rise", -1.0f, 0.2f, 2.0f, Easing::EaseType::Linear, 4},
        {"NaN rise", NAN, 0.2f, 2.0f, Easing::EaseType::Linear, 4},
        // Back curves pass the far end before they settle; the clock still ends the pop.
        {"curve that leaves [1, peak] on its way", 0.0f, 0.2f, 2.0f, Easing::EaseType::EaseInBack, 4},
        {"peak below 1", 0.0f, 0.2f, 0.5f, Easing::EaseType::Linear, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScalePopper* p = MakePopper(c.popTime, c.unpopTime, c.peak, c.ease);
        int ended = 0;
        p->TriggerPop([&] { ++ended; });
        for (int i = 0; i < c.framesToEnd; ++i) {
            EXPECT_EQ(ended, 0);
            Step();
            const float scale = go->transform()->localScale().x;
            EXPECT_TRUE(std::isfinite(scale));
            EXPECT_LE(scale / 2.0f, std::max(1.0f, c.peak) + 1e-5f);
            EXPECT_GE(scale / 2.0f, std::min(1.0f, c.peak) - 1e-5f);
        }
        EXPECT_EQ(ended, 1);
        EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f);
        engine::Object::DestroyImmediate(p);
    }
}

TEST_F(ScalePopperTest, StaticPopRemovesItsComponentThenCallsBack) {
    bool called = false;
    ScalePopper* p = ScalePopper::Pop(go, 1.5f, 0.05f, 0.1f, Easing::EaseType::Linear, Easing::EaseType::Linear,
                                      [&] { called = true; });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_pBaseScale(), (engine::Vector3{2.0f, 1.0f, 0.5f}));
    Step();
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-4f);
    Step(3);
    EXPECT_TRUE(called);
    EXPECT_EQ(go->GetComponent<ScalePopper>(), nullptr);
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{2.0f, 1.0f, 0.5f}));
    EXPECT_EQ(ScalePopper::Pop(nullptr, 1.5f, 0.0f, 0.1f), nullptr);
}

}  // namespace
