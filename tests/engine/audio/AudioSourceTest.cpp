// Sources, mixer groups and the listener, measured on the loopback device.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"
#include "tests/support/AudioMeasure.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A source at the engine's default frame time advances 1/60 s per Step, so the two-second tone
// lasts 120 frames. Tests that measure for longer, or in several rounds, turn looping on so that
// the clip cannot run out halfway.
class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioSystem::BeginCapture();
        tone = SineClip("Tone", 1000.0f, 2.0f);
    }

    AudioSource* NewSource(const std::string& name = "Voice") {
        auto* go = GameObject::Create(name);
        auto* src = go->AddComponent<AudioSource>();
        src->clip(tone);
        return src;
    }

    // Left channel of what the next `frames` frames render, after one frame to settle gain ramps.
    std::vector<float> Measure(int frames) {
        Step(1);
        // Taking the capture also empties it, so this call discards everything rendered up to now,
        // the settling frame included.
        AudioSystem::TakeCapture();
        Step(frames);
        return Channel(AudioSystem::TakeCapture(), 0);
    }

    std::shared_ptr<AudioClip> tone;
};

TEST_F(AudioSourceTest, RendersTheFrameDurationOfSamplesWithTheRemainderCarried) {
    SetFrameTime(1.0 / 90.0);  // 533.33 frames each
    Step(9);
    // Nine frames of 533.33 reach 4800 only if the third left over from each is kept. Cutting
    // every frame to 533 would give 4797. The factor 2 is for the left and right samples.
    EXPECT_EQ(AudioSystem::TakeCapture().size(), 4800u * 2);
}

TEST_F(AudioSourceTest, GainIsVolumeTimesTheGroupChain) {
    auto mixer = AudioMixer::Create("Mix");
    auto sfx = mixer->AddGroup("SFX");
    auto gui = mixer->AddGroup("GUI", sfx);
    ASSERT_TRUE(mixer->ExposeVolume("SFXVolume", sfx));
    ASSERT_TRUE(mixer->ExposeVolume("GUIVolume", gui));
    AudioSource* src = NewSource();
    src->loop(true);
    src->outputAudioMixerGroup(gui);
    src->Play();
    // Later levels are compared with this one, so the amplitude of the tone itself cancels out.
    const double reference = Rms(Measure(30));
    ASSERT_GT(reference, 0.01);

    struct Case {
        float volume, sfxDb, guiDb, expectDb;
    };
    // Halving the volume is 20 * log10(0.5) = -6.02 dB. Decibels add along the chain, so -6 on SFX
    // and -6 on its child GUI give -12. A group at -80 must be true silence, not merely 80 dB
    // down, which is why its expected value selects the check below -100.
    const Case cases[] = {{0.5f, 0.0f, 0.0f, -6.02f}, {1.0f, -6.0f, -6.0f, -12.0f}, {1.0f, -80.0f, 0.0f, -200.0f}};
    for (const Case& c : cases) {
        src->volume(c.volume);
        mixer->SetFloat("SFXVolume", c.sfxDb);
        mixer->SetFloat("GUIVolume", c.guiDb);
        const double db = RelativeDb(Rms(Measure(30)), reference);
        if (c.expectDb < -100.0f) EXPECT_LT(db, -100.0) << c.sfxDb;
        else EXPECT_NEAR(db, c.expectDb, 0.1) << c.volume << " " << c.sfxDb << " " << c.guiDb;
    }
    float v = 0.0f;
    EXPECT_FALSE(mixer->GetFloat("NoSuchParameter", v));
    EXPECT_FALSE(mixer->SetFloat("NoSuchParameter", 0.0f));
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", v));
    EXPECT_FLOAT_EQ(v, -80.0f);
}

TEST_F(AudioSourceTest, OneShotEndsWithItsClipAndPanMovesTheSound) {
    // NewSource hands out whatever clip the fixture holds, so the short one has to replace it
    // first. At 0.1 s it lasts six frames: still playing after three, over after nine.
    tone = SineClip("Short", 1000.0f, 0.1f);
    AudioSource* src = NewSource();
    src->panStereo(-1.0f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Step(3);
    const auto lr = AudioSystem::TakeCapture();
    EXPECT_GT(Rms(Channel(lr, 0)), 10 * Rms(Channel(lr, 1)));
    EXPECT_TRUE(src->isPlaying());
    Step(6);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Rms(Measure(3)), 0.0);
}

TEST_F(AudioSourceTest, PitchScalesTheFrequency) {
    AudioSource* src = NewSource();
    src->loop(true);
    src->pitch(1.2f);
    src->Play();
    const auto left = Measure(30);
    // Playing 1.2 times as fast turns 1000 Hz into 1200 Hz, and the old frequency must nearly
    // vanish.
    EXPECT_GT(Goertzel(left, 1200.0), 10 * Goertzel(left, 1000.0));
}

TEST_F(AudioSourceTest, AppPauseSilencesWhileIsPlayingStaysTrue) {
    AudioSource* src = NewSource();
    src->loop(true);
    src->Play();
    EXPECT_GT(Rms(Measure(5)), 0.01);
    World::Get().QueueAppEvent(AppEvent::Pause);
    // The queued event takes effect in a Step, and Measure throws its first frame away, so exact
    // silence can be expected here.
    EXPECT_EQ(Rms(Measure(5)), 0.0);
    EXPECT_TRUE(src->isPlaying());
    World::Get().QueueAppEvent(AppEvent::Resume);
    EXPECT_GT(Rms(Measure(5)), 0.01);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, StopAndTimeRestart) {
    AudioSource* src = NewSource();
    src->Play();
    Step(30);
    EXPECT_NEAR(src->time(), 0.5f, 0.02f);
    src->Play();  // restarts a playing clip
    Step(1);
    // A restart leaves one frame of playback, about 0.017 s. Without it the time would have gone
    // on from 0.5.
    EXPECT_LT(src->time(), 0.05f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Rms(Measure(3)), 0.0);
}

TEST_F(AudioSourceTest, ThreeDimensionalSourcesFallOffWithDistanceFromTheListener) {
    auto* ears = GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    AudioSource* src = NewSource();
    src->loop(true);
    src->spatialBlend(1.0f);
    src->minDistance(1.0f);
    // At distance 1, equal to minDistance, the source is at full level. At 4 the gain is 1/4,
    // which is -12.04 dB.
    src->transform()->position(Vector3(0, 0, 1));
    src->Play();
    const double near = Rms(Measure(20));
    src->transform()->position(Vector3(0, 0, 4));
    const double far = Rms(Measure(20));
    EXPECT_NEAR(RelativeDb(far, near), -12.04, 0.3);  // logarithmic: min / distance
    src->rolloffMode(AudioRolloffMode::Linear);
    src->maxDistance(4.0f);
    // Linear rolloff reaches zero at maxDistance, and the source still stands exactly there.
    EXPECT_LT(Rms(Measure(20)), near * 1e-3);
    EXPECT_EQ(AudioListener::current(), ears->GetComponent<AudioListener>());
}

TEST_F(AudioSourceTest, KeepsSettingsItDoesNotRender) {
    AudioSource* src = NewSource();
    src->dopplerLevel(0.3f);
    src->spread(45.0f);
    src->reverbZoneMix(0.7f);
    EXPECT_FLOAT_EQ(src->dopplerLevel(), 0.3f);
    EXPECT_FLOAT_EQ(src->spread(), 45.0f);
    EXPECT_FLOAT_EQ(src->reverbZoneMix(), 0.7f);
}

}  // namespace
