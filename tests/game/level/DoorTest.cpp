// Door states: the blocker is on exactly while closed, and the model sits at
// the open or closed depth, at once or by a 0.2 s slide that a later change
// always overrides.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/level/Door.h"
#include "game/level/Trigger.h"
#include "tests/game/level/LevelTestSupport.h"

using game::Door;

namespace {

// The tests wake a door with a blocker and a model, change it through SetState or a Trigger, and
// read the collider and the model's local z. The collider is expected to switch inside the call,
// while an animated model moves only as frames are stepped. MakeDoor sets the parts before the
// door wakes, so the initial state is already applied when it returns.
class DoorTest : public level_tests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Four frames make up the 0.2 s slide, so Step(2) lands in its middle.
        SetFrameTime(0.05);
    }

    // A door with its blocker and a model placed off the origin in x and y.
    Door* MakeDoor(bool initiallyOpen) {
        return Make<Door>("Door", [&](Door* d) {
            d->_initialState = initiallyOpen;
            d->_collider = d->gameObject()->AddComponent<engine::BoxCollider>();
            engine::GameObject* model = engine::GameObject::Create("Model", d->transform());
            // x and y are off zero so that a door writing the whole position, and not just z,
            // would be noticed.
            model->transform()->localPosition(engine::Vector3{0.3f, 1.5f, 0.4f});
            d->_model = model->transform();
        });
    }
    static float ModelZ(Door* d) { return d->_model->localPosition().z; }
};

TEST_F(DoorTest, InitialStateIsShownAtOnce) {
    struct Case { bool open; bool colliderOn; float z; };
    // The collider is on for the closed door and off for the open one, the reverse of the state.
    for (const Case c : {Case{false, true, Door::MODEL_Z_CLOSED}, Case{true, false, Door::MODEL_Z_OPEN}}) {
        SCOPED_TRACE(c.open ? "open" : "closed");
        Door* d = MakeDoor(c.open);
        EXPECT_EQ(d->_pState(), c.open);
        EXPECT_EQ(d->_collider->enabled(), c.colliderOn);
        EXPECT_FLOAT_EQ(ModelZ(d), c.z);
        EXPECT_FLOAT_EQ(d->_model->localPosition().x, 0.3f) << "x and y are kept";
        EXPECT_FLOAT_EQ(d->_model->localPosition().y, 1.5f);
        EXPECT_FALSE(engine::Tweens::IsTweening(d->_model.get()));
    }
}

TEST_F(DoorTest, AnimatedOpeningSlidesOverTwoTenthsOfASecond) {
    Door* d = MakeDoor(false);
    d->SetState(true, true);
    EXPECT_FALSE(d->_collider->enabled()) << "the way is free at once";
    // No frame has run since SetState, so the model still stands at its starting depth.
    EXPECT_FLOAT_EQ(ModelZ(d), Door::MODEL_Z_CLOSED);
    Step(2);  // 0.1 s in
    EXPECT_LT(ModelZ(d), Door::MODEL_Z_CLOSED);
    EXPECT_GT(ModelZ(d), Door::MODEL_Z_OPEN);
    Step(2);  // 0.2 s: done
    EXPECT_FLOAT_EQ(ModelZ(d), Door::MODEL_Z_OPEN);
    EXPECT_FLOAT_EQ(d->_model->localPosition().y, 1.5f);
    EXPECT_FALSE(engine::Tweens::IsTweening(d->_model.get()));
}

TEST_F(DoorTest, ClosingBlocksTheWayAgain) {
    Door* d = MakeDoor(true);
    d->SetState(false, true);
    EXPECT_TRUE(d->_collider->enabled());
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ModelZ(d), Door::MODEL_Z_CLOSED);
}

TEST_F(DoorTest, LaterChangeOverridesASlideStillRunning) {
    // Each case: a slide starts, then a second change comes before it ends.
    struct Case { const char* name; bool secondAnimated; };
    for (const Case c : {Case{"animated", true}, Case{"at once", false}}) {
        SCOPED_TRACE(c.name);
        Door* d = MakeDoor(false);
        d->SetState(true, true);
        Step(1);
        // One frame is 0.05 s, so the opening slide still has 0.15 s to run when the door is told
        // to close.
        d->SetState(false, c.secondAnimated);
        // Long enough for the rest of the first slide and all of a second one. If the opening
        // slide were still alive, it would have pulled the model to the open depth by now.
        StepSeconds(0.5);
        EXPECT_FLOAT_EQ(ModelZ(d), Door::MODEL_Z_CLOSED);
        EXPECT_TRUE(d->_collider->enabled());
    }
}

TEST_F(DoorTest, DestroyingTheDoorOrItsModelMidSlideIsSafe) {
    Door* first = MakeDoor(false);
    first->SetState(true, true);
    Step(1);
    // The model is a child of the door and goes with it, so this slide loses its target together
    // with its owner.
    engine::Object::Destroy(first->gameObject());
    Door* second = MakeDoor(false);
    second->SetState(true, true);
    Step(1);
    // Here the door lives on and only the slide's target disappears.
    engine::Object::Destroy(second->_model->gameObject());
    StepSeconds(0.5);
    // Neither slide may linger in the manager after its target is gone, so the count covers both
    // doors.
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
    second->SetState(false, true);  // no model any more: only the blocker changes
    EXPECT_TRUE(second->_collider->enabled());
}

TEST_F(DoorTest, DoorWithoutPartsStillKeepsItsState) {
    // With no configure step the collider and the model stay null, and SetState has to work
    // without them, animated or not.
    Door* d = Make<Door>("Bare");
    d->SetState(true, true);
    EXPECT_TRUE(d->_pState());
    d->SetState(false, false);
    EXPECT_FALSE(d->_pState());
}

TEST_F(DoorTest, OpenedByATriggerItFollows) {
    Door* d = MakeDoor(false);
    auto* t = Make<game::Trigger>("Switch", [&](game::Trigger* t) { t->_targets = {d}; });
    // Triggers do not fire during the first second of game time, so TryToTrigger would return
    // false before this.
    StepUntilTime(1.1);
    ASSERT_TRUE(t->TryToTrigger());
    EXPECT_TRUE(d->_pState());
    EXPECT_FALSE(d->_collider->enabled());
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ModelZ(d), Door::MODEL_Z_OPEN);
}

}  // namespace
