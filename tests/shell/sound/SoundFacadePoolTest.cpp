// Pools and spawn behaviours, measured on the loopback device, and listener priorities.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/transform/Transform.h"
#include "shell/sound/AudioListenerPriority.h"
#include "shell/sound/MakeAudioListenerFollowThisOnAwake.h"
#include "tests/shell/sound/SoundTestSupport.h"

using namespace sound_test;
using namespace testing_support;
using TrelkEngine::AudioListenerPriority;
using TrelkEngine::SoundFacadeSoundEffectInfo;

namespace {

// Plays sounds through a facade and checks which pooled AudioSource each request gets, when it
// returns to its pool and, in several tests, what really reaches the captured output. A request
// takes a free player, reuses a playing one if the named spawn behaviour says so, or takes over a
// less important sound when the pool is full. Stops and completions are settled as frames run, so
// used counts are read after a Step. Comparing the returned source pointers is how the tests tell
// reuse from a new player.
class SoundFacadePoolTest : public SoundFixture {};

TEST_F(SoundFacadePoolTest, AnExhaustedPoolHandsTheEarliestLowerPrioritySoundToAHigherOne) {
    // The pool gets only two players, so two sounds are enough to exhaust it.
    SoundFacade* f = MakeFacade(false, 2);
    int toldFirst = 0;
    engine::AudioSource* first =
        f->PlayOneShotSFX("Low", 0.0f, [&toldFirst](const SoundFacadeSoundEffectInfo&) { ++toldFirst; });
    engine::AudioSource* second = f->PlayOneShotSFX("Low");
    ASSERT_TRUE(first && second && first != second);
    EXPECT_EQ(f->PlayOneShotSFX("Low"), nullptr);  // same priority: silent refusal
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    // Both playing sounds rank below "High", so the choice between them falls on age, and the one
    // started first gives up its player.
    EXPECT_EQ(f->PlayOneShotSFX("High"), first);
    // The element must now be found under its new group, or later lookups and stops by group would
    // miss the sound.
    EXPECT_EQ(f->_pOneShotPool()->GetExistingElementByGroupName("High")->_pAudioSource(), first);
    EXPECT_TRUE(first->isPlaying());
    // The first handed out is the last made; the taken-over one keeps its place.
    EXPECT_EQ(f->_pOneShotPool()->ReportPools(), "Unused Elements\n\n\nUsed Elements\nOneShotSFXPool1\nOneShotSFXPool0\n");
    // This is long enough for the remaining sounds to end and free both players. The callback
    // given with the first sound was dropped at the takeover, so its count stays at 0.
    StepSeconds(1.2);
    EXPECT_EQ(toldFirst, 0);  // its caller is never told
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 0);
}

TEST_F(SoundFacadePoolTest, ADelayedSoundStoppedBeforeItsStartNeverSounds) {
    SoundFacade* f = MakeFacade();
    int told = 0;
    engine::AudioSource* src =
        f->PlayOneShotSFX("GuiTone", 1.0f, [&told](const SoundFacadeSoundEffectInfo&) { ++told; }, "later");
    ASSERT_TRUE(src);
    StepSeconds(0.5);
    // Halfway through the 1 s delay the player is already reserved and can be found by tag,
    // although nothing is audible yet.
    EXPECT_EQ(f->GetPlayingAudioSourceByTag("later"), src);
    f->_pOneShotPool()->StopAllByTag("later");
    // The stop is completed in the next frame, which frees the player and calls the callback once,
    // even though the sound never started.
    Step(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 0);
    // Runs past the moment at which the sound would have begun. The captured output must be
    // exactly zero, which rules out even a short burst.
    StepSeconds(1.0);
    EXPECT_EQ(Rms(Channel(engine::AudioSystem::TakeCapture(), 0)), 0.0);
}

TEST_F(SoundFacadePoolTest, IncreasePitchModifiesTheSoundPlayingWithoutRestart) {
    SoundFacade* f = MakeFacade();
    engine::AudioSource* a = f->PlayLoopingSFX("GuiTone", 0.0f, nullptr, {}, "SoundSpawnBehaviourIncreasePitch");
    Step(20);
    const float before = a->time();
    // The two repeated requests return the same source and leave its pitch at 1.2. Its play
    // position must not fall back, which is what separates this behaviour from a retrigger.
    EXPECT_EQ(f->PlayLoopingSFX("GuiTone", 0.0f, nullptr, {}, "SoundSpawnBehaviourIncreasePitch"), a);
    EXPECT_EQ(f->PlayLoopingSFX("GuiTone", 0.0f, nullptr, {}, "SoundSpawnBehaviourIncreasePitch"), a);
    EXPECT_GE(a->time(), before);
    EXPECT_NEAR(a->pitch(), 1.2f, 1e-5);
    EXPECT_EQ(f->_pLoopingPool()->_pUsedCount(), 1);
    const auto left = Measure(20);
    // Looks for the raised tone in the output itself: the signal at 1.2 times the base frequency
    // must be over 20 times as strong as at the base, so a pitch that was only stored would fail.
    EXPECT_GT(Goertzel(left, kToneHz * 1.2), 20 * Goertzel(left, kToneHz));
    // The one-shot pool's copy of the group is not considered for a looping request.
    f->PlayOneShotSFX("GameTone");
    EXPECT_NE(f->PlayLoopingSFX("GameTone", 0.0f, nullptr, {}, "SoundSpawnBehaviourRetrigger"),
              f->GetPlayingAudioSourceByClipName("Tone"));
}

TEST_F(SoundFacadePoolTest, RetriggerRestartsTheClipAtItsStart) {
    SoundFacade* f = MakeFacade();
    engine::AudioSource* a = f->PlayOneShotSFX("GuiTone", 0.0f, nullptr, {}, "SoundSpawnBehaviourRetrigger");
    // Thirty frames carry the clip well past 0.4 s, so a position below 0.05 s one frame after the
    // second request can only come from a restart.
    Step(30);
    EXPECT_GT(a->time(), 0.4f);
    EXPECT_EQ(f->PlayOneShotSFX("GuiTone", 0.0f, nullptr, {}, "SoundSpawnBehaviourRetrigger"), a);
    Step(1);
    EXPECT_LT(a->time(), 0.05f);
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 1);
}

TEST_F(SoundFacadePoolTest, CompletionCallbacksMayPlayAndStopSoundsWhileThePoolWalks) {
    SoundFacade* f = MakeFacade();
    int completions = 0;
    // Each completion of Blip plays it again on its own element, three times over.
    std::function<void(const SoundFacadeSoundEffectInfo&)> again = [&](const SoundFacadeSoundEffectInfo&) {
        // The first two completions replay the sound from inside the callback and the third stops
        // everything, so the pool's list changes while the pool is walking it. The function
        // captures itself by reference and must outlive each sound that holds it.
        if (++completions < 3) f->PlayOneShotSFX("Blip", 0.0f, again, {}, "SoundSpawnBehaviourRetrigger");
        else f->_pOneShotPool()->StopAll();
    };
    // A second, longer sound shares the pool, so the walk has another element to visit and the
    // final StopAll has something left to stop.
    f->PlayOneShotSFX("GuiTone");
    engine::AudioSource* blip = f->PlayOneShotSFX("Blip", 0.0f, again, {}, "SoundSpawnBehaviourRetrigger");
    StepSeconds(0.15);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(blip->isPlaying());
    // The used count is 2, one for each sound: the replay went back to its own element and did not
    // take another.
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 2);
    StepSeconds(0.5);
    EXPECT_EQ(completions, 3);
    Step(2);
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 0);
    // Every element is free exactly once: the pool hands out 32 distinct players.
    std::vector<engine::AudioSource*> seen;
    // Fills the whole pool. An element returned twice would be handed out twice, and sorting
    // followed by unique would reveal the repeated pointer.
    for (int i = 0; i < 32; ++i) seen.push_back(f->PlayOneShotSFX("Blip"));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    // The pool is full of sounds of the same priority, so one more request is refused with null.
    EXPECT_EQ(f->PlayOneShotSFX("Blip"), nullptr);
}

TEST_F(SoundFacadePoolTest, AFreshPoolReportsEveryPlayerAsUnusedLastMadeOnTop) {
    SoundFacade* f = MakeFacade();
    std::string expect = "Unused Elements\n";
    for (int i = 0; i < 32; ++i) expect += "OneShotSFXPool" + std::to_string(i) + "\n";
    expect += "\n\nUsed Elements\n";
    EXPECT_EQ(f->_pOneShotPool()->ReportPools(), expect);
    // The flag is a request for one report: the next frame logs it and clears the flag, so the log
    // is not filled on every frame.
    f->_debugReportPoolStatus = true;
    Step(1);
    EXPECT_TRUE(HasLog(engine::LogType::Log, expect));
    EXPECT_FALSE(f->_debugReportPoolStatus);
}

TEST_F(SoundFacadePoolTest, PlayingLeavesTheGamesRandomSequenceAlone) {
    SoundFacade* f = MakeFacade();
    engine::Random::InitState(7);
    const float expected = engine::Random::value();
    // Seeding again replays the same sequence. If playing a sound drew even one number from the
    // shared generator, the next value would differ from the expected one.
    engine::Random::InitState(7);
    f->PlayOneShotSFX("GuiTone");
    f->PlayMusic("A");
    EXPECT_EQ(engine::Random::value(), expected);
}

TEST_F(SoundFacadePoolTest, LookupsListOneShotMatchesBeforeLoopingOnes) {
    SoundFacade* f = MakeFacade();
    // The loop is started first on purpose, so that finding it second in the lists shows an order
    // by pool and not by start time.
    engine::AudioSource* loop = f->PlayLoopingSFX("GameTone", 0.0f, nullptr, "t");
    engine::AudioSource* one = f->PlayOneShotSFX("GuiTone", 0.0f, nullptr, "t");
    // The list starts with a leftover entry, which shows that the lookup replaces the contents
    // instead of adding to them.
    std::vector<engine::AudioSource*> list{nullptr};
    f->GetAllPlayingAudioSourcesByClipName("Tone", list);
    EXPECT_EQ(list, (std::vector<engine::AudioSource*>{one, loop}));
    f->GetAllPlayingAudioSourcesByTag("t", list);
    EXPECT_EQ(list, (std::vector<engine::AudioSource*>{one, loop}));
    // Both sounds play the clip "Tone", but only the looping pool is addressed, so the one-shot
    // must survive.
    f->StopAllLoopingAudioByClipName("Tone");
    Step(1);
    EXPECT_EQ(f->_pLoopingPool()->_pUsedCount(), 0);
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 1);
}

TEST_F(SoundFacadePoolTest, ASoundFollowingATransformTakesItsPosition) {
    SoundFacade* f = MakeFacade();
    auto* target = engine::GameObject::Create("Target");
    target->transform()->position(engine::Vector3(3, 4, 0));
    engine::AudioSource* src = f->PlayLoopingSFX("GameTone", target->transform());
    // The target moves after the sound has started, so a position copied only at the start would
    // fail the check.
    target->transform()->position(engine::Vector3(5, 1, 0));
    Step(1);
    EXPECT_EQ(src->transform()->position(), engine::Vector3(5, 1, 0));
    f->StopAllLoopingAudioByTrackedTransform(target->transform());
    Step(1);
    EXPECT_EQ(f->_pLoopingPool()->_pUsedCount(), 0);
}

TEST_F(SoundFacadePoolTest, PausingSilencesTheOutputWhileIsPlayingStaysTrue) {
    SoundFacade* f = MakeFacade();
    engine::AudioSource* src = f->PlayLoopingSFX("GameTone");
    EXPECT_GT(Rms(Measure(3)), 0.01);
    // The event is only queued; the frames run by Measure deliver it. An output of exactly zero
    // means that the pause takes hold before any sound of those frames is captured.
    engine::World::Get().QueueAppEvent(engine::AppEvent::Pause);
    EXPECT_EQ(Rms(Measure(10)), 0.0);
    EXPECT_TRUE(src->isPlaying());
    // A paused sound keeps its player. If silence were taken for the end of the sound, the loop
    // would be gone after Resume.
    EXPECT_EQ(f->_pLoopingPool()->_pUsedCount(), 1);
    engine::World::Get().QueueAppEvent(engine::AppEvent::Resume);
    EXPECT_GT(Rms(Measure(3)), 0.01);
}

TEST_F(SoundFacadePoolTest, TheListenerFollowsItsTarget) {
    SoundFacade* f = MakeFacade();
    engine::World::Get().BeginConstruction();
    auto* cam = engine::GameObject::Create("Camera");
    cam->AddComponent<TrelkEngine::MakeAudioListenerFollowThisOnAwake>();
    engine::World::Get().EndConstruction();
    // The camera moves after its component has been set up, so the listener has to keep following
    // and not copy the position once.
    cam->transform()->position(engine::Vector3(1, 2, -10));
    Step(1);
    EXPECT_EQ(f->_pListener()->transform()->position(), engine::Vector3(1, 2, -10));
    EXPECT_EQ(SoundFacade::_pAudioListenerFollowTransform(), cam->transform());
}

class ListenerPriorityTest : public testing_support::EngineFixture {
protected:
    // Builds an object with a listener and its priority inside one construction bracket, so the
    // priority is already set when the bracket closes. The order of the calls to Add is the order
    // of registration, which decides ties.
    AudioListenerPriority* Add(const std::string& name, int priority) {
        engine::World::Get().BeginConstruction();
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::AudioListener>();
        auto* p = go->AddComponent<AudioListenerPriority>();
        p->_priority = priority;
        engine::World::Get().EndConstruction();
        return p;
    }
    static bool On(AudioListenerPriority* p) { return p->GetComponent<engine::AudioListener>()->enabled(); }
};

TEST_F(ListenerPriorityTest, TheFirstRegisteredOfTheHighestIsEnabled) {
    auto* one = Add("One", 1);
    auto* threeA = Add("ThreeA", 3);
    auto* threeB = Add("ThreeB", 3);
    EXPECT_FALSE(On(one));
    EXPECT_TRUE(On(threeA));
    EXPECT_FALSE(On(threeB));
    // Disabling the component takes it out of the contest and switches its own listener off; the
    // next one of equal priority takes over at once, with no frame in between.
    threeA->enabled(false);
    EXPECT_FALSE(On(threeA));
    EXPECT_TRUE(On(threeB));
    // Deactivating the whole object has the same effect, and with both threes gone the choice
    // falls to priority 1.
    threeB->gameObject()->SetActive(false);
    EXPECT_TRUE(On(one));
}

TEST_F(ListenerPriorityTest, WithoutAListenerItRemovesItself) {
    engine::World::Get().BeginConstruction();
    auto* go = engine::GameObject::Create("Bare");
    go->AddComponent<AudioListenerPriority>();
    engine::World::Get().EndConstruction();
    // The component is looked for only after a frame, by which time its removal has been carried
    // out.
    Step(1);
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[AudioListenerPriority] There is no AudioListener attached to this object"));
    EXPECT_EQ(go->GetComponent<AudioListenerPriority>(), nullptr);
}

}  // namespace
