/*
 * Drives a ClipPlayer through time by hand and compares the sampled curve value, the events fired
 * and the playing state after each update. Most cases share a one second clip whose curve equals
 * its time, so the expected value can be read straight from the time passed. The fixture binds
 * that curve to a field and collects events in a list; clips have to be added before they are
 * played by name. The last case puts the player on an object and lets the engine's frames advance
 * it instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/object/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

AnimationEvent At(float time, const std::string& name, float f = 0.0f) {
    AnimationEvent e;
    e.time = time;
    e.functionName = name;
    e.floatParameter = f;
    return e;
}

// A 1 s clip: "alpha" 0 -> 1 linearly, events "Half" at 0.5 and "End" at 1.
std::shared_ptr<AnimationClip> FadeClip(const std::string& name, WrapMode mode = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("alpha", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // End is added before Half although it comes later: events must fire by their time, not in the
    // order they were added.
    clip->AddEvent(At(1.0f, "End"));
    clip->AddEvent(At(0.5f, "Half", 2.5f));
    clip->wrapMode(mode);
    return clip;
}

class ClipPlayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        player.BindProperty("alpha", [this](float a) { alpha = a; });
        // The handler notes the player's time, which has already moved to the end of the update:
        // an event at 0.5 passed in a step from 0.25 to 0.75 is noted as 0.75.
        player.AddEventHandler("Half", [this] { events.push_back("Half@" + std::to_string(player.time())); });
        player.AddEventHandler("End", [this] { events.push_back("End"); });
    }
    ClipPlayer player;  // not on an object: stepped by hand
    // Starts outside the curve's range of 0 to 1, so a value that was not written shows.
    float alpha = -1.0f;
    std::vector<std::string> events;
};

TEST_F(ClipPlayerTest, PlaysANamedClipOnceSamplingItsCurvesAndFiringItsEvents) {
    player.AddClip(FadeClip("Show"));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.Play("Show"));
    EXPECT_TRUE(player.IsPlaying("Show"));
    player.Update(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    EXPECT_TRUE(events.empty());
    player.Update(0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "Half@" + std::to_string(0.75f));
    player.Update(0.5f);  // past the end: last frame, End, stopped
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(events.back(), "End");
    EXPECT_FALSE(player.isPlaying());
    // Once stopped, the player ignores updates: the count stays at Half and End.
    player.Update(1.0f);
    EXPECT_EQ(events.size(), 2u);
    // Played again after its end: from the start.
    EXPECT_TRUE(player.Play("Show"));
    player.Update(0.1f);
    EXPECT_NEAR(alpha, 0.1f, 1e-6f);
}

TEST_F(ClipPlayerTest, LoopingClipRepeatsValuesAndEvents) {
    player.AddClip(FadeClip("Pulse", WrapMode::Loop));
    player.Play("Pulse");
    player.Update(1.25f);
    EXPECT_NEAR(alpha, 0.25f, 1e-5f);
    EXPECT_EQ(events.size(), 2u);  // Half and End of the first loop
    // Time runs from 1.25 to 2.25 and passes Half at 1.5 and End at 2.0, so two more events come.
    player.Update(1.0f);
    EXPECT_NEAR(alpha, 0.25f, 1e-5f);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(player.isPlaying());
    // normalizedTime keeps counting whole rounds, while the curve is sampled at the part within
    // the round, 0.25.
    EXPECT_NEAR(player.normalizedTime(), 2.25f, 1e-5f);

    ClipPlayer other;
    float v = 0.0f;
    other.BindProperty("alpha", [&](float a) { v = a; });
    other.AddClip(FadeClip("Bounce", WrapMode::PingPong));
    // Empty handlers, since an event that nobody handles logs a warning.
    other.AddEventHandler("Half", [] {});
    other.AddEventHandler("End", [] {});
    other.Play("Bounce");
    other.Update(1.25f);
    // 1.25 s is 0.25 s into the way back, so the value is 1 - 0.25.
    EXPECT_NEAR(v, 0.75f, 1e-5f);
}

TEST_F(ClipPlayerTest, ClampForeverHoldsTheEndAndKeepsPlaying) {
    player.AddClip(FadeClip("Hold", WrapMode::ClampForever));
    player.Play("Hold");
    player.Update(3.0f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_TRUE(player.isPlaying());
    // Three times the clip's length still gives each event once; holding the end does not repeat
    // it.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ClipPlayerTest, PlayWhilePlayingKeepsTimeStopRewindsAndMissingClipsWarn) {
    player.AddClip(FadeClip("Show"));
    player.AddClip(FadeClip("Other"));
    player.Play("Show");
    player.Update(0.4f);
    player.Play("Show");
    player.Update(0.1f);
    // 0.4 + 0.1: playing the clip that already runs does not rewind it.
    EXPECT_FLOAT_EQ(player.time(), 0.5f);
    player.Play("Other");  // switches: starts over
    EXPECT_EQ(player.playingClipName(), "Other");
    EXPECT_EQ(player.time(), 0.0f);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.Play("Nope"));
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "'Nope'"));
    // AddClip alone does not choose a default clip, so Play without a name has nothing to start.
    EXPECT_FALSE(player.Play());  // no default clip
}

TEST_F(ClipPlayerTest, SampleWritesAClipAtAnyTimeWithoutPlayingOrEvents) {
    player.AddClip(FadeClip("Show"));
    EXPECT_TRUE(player.Sample("Show", 0.6f));
    EXPECT_FLOAT_EQ(alpha, 0.6f);
    EXPECT_TRUE(player.Sample("Show", 9.0f));  // clamped for a Once clip
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FALSE(player.Sample("Nope", 0.0f));
    EXPECT_FALSE(player.isPlaying());
    // 0.6 and 9.0 both lie beyond Half, yet sampling only writes values.
    EXPECT_TRUE(events.empty());
}

TEST_F(ClipPlayerTest, EventHandlersMayStopOrSwitchThePlayer) {
    player.AddClip(FadeClip("Show"));
    player.AddClip(FadeClip("Next"));
    player.AddEventHandler("Half", [this] { player.Play("Next"); });
    player.Play("Show");
    player.Update(2.0f);  // Half switches to Next: End of Show never fires
    EXPECT_EQ(player.playingClipName(), "Next");
    EXPECT_EQ(std::count(events.begin(), events.end(), "End"), 0);
    // Next lasts 1 s, so its still playing shows that the rest of the 2 s update was not spent on
    // it.
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(ClipPlayerTest, UnhandledEventWarnsOnceAndUnboundCurvesAreSkipped) {
    auto clip = FadeClip("Show");
    clip->AddEvent(At(0.1f, "Nobody"));
    clip->SetCurve("unbound", AnimationCurve::Constant(0.0f, 1.0f, 5.0f));
    // Added under the name "S", which Play then uses instead of the clip's own name.
    player.AddClip(clip, "S");
    player.Play("S");
    player.Update(0.2f);
    EXPECT_FLOAT_EQ(alpha, 0.2f);
    player.Stop();
    player.Play("S");
    player.Update(0.2f);
    // A single warning in all: the second run does not repeat it, and the curve without a binding
    // adds none.
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "'Nobody'"));
}

TEST_F(ClipPlayerTest, ComponentPlaysItsDefaultClipAutomaticallyWhileActive) {
    GameObject* go = GameObject::Create("Panel");
    float a = -1.0f;
    auto* p = go->AddComponent<ClipPlayer>();
    p->BindProperty("alpha", [&](float v) { a = v; });
    p->AddEventHandler("Half", [] {});
    p->AddEventHandler("End", [] {});
    p->clip(FadeClip("Show"));
    SetFrameTime(0.25);
    Step(1);
    EXPECT_FLOAT_EQ(a, 0.25f);
    go->SetActive(false);
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.25f);  // inactive objects are not animated
    go->SetActive(true);
    Step(1);
    // 0.25 + 0.25: after reactivation the clip goes on from where it stood, without counting the
    // two inactive steps or starting again.
    EXPECT_FLOAT_EQ(a, 0.5f);
    p->enabled(false);
    Step(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    p->enabled(true);
    // Goes on from 0.5 through 0.75 to 1.0, where the clip stops; the third step has nothing left
    // to play.
    Step(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(p->isPlaying());
}

}  // namespace
