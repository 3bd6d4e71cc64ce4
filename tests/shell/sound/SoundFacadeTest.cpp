// The sound facade on the loopback device: channels, music, the game
// sound-effect fade, saved levels and the faults mended in them.

#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/Easing.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "tests/shell/sound/SoundTestSupport.h"

using namespace sound_test;
using namespace testing_support;
using engine::LogType;
using TrelkEngine::Easing;

namespace {

// Runs the facade frame by frame and checks it from two sides: the decibel value it leaves in a
// mixer parameter, and the samples that reach the capture. Most tests build it with MakeFacade,
// which steps until it is initialised, and listen through Measure, which throws one frame away so
// that gain ramps have settled. Loudness is compared with a reference taken earlier in the same
// test, so the reference must be measured before a level or fade is changed. The two music tones
// differ in pitch, so a Goertzel reading at one pitch tells how loud one track is while both play.
class SoundFacadeTest : public SoundFixture {};

TEST_F(SoundFacadeTest, ChannelLevelsAsRendered) {
    SoundFacade* f = MakeFacade();
    ASSERT_TRUE(f->PlayLoopingSFX("GuiTone"));
    // Taken while the levels are still untouched; the rendered figures below are relative to it,
    // so the tone's own amplitude does not matter.
    const double reference = Rms(Measure(20));
    ASSERT_GT(reference, 0.01);

    struct Case {
        Ch channel;
        float level, stored, paramDb, renderedDb;
    };
    // The rows build on each other, since a level set by one row stays in force for the next. The
    // parameter is 20 * log10(stored): 0.5 gives -6.02 dB, 0.25 gives -12.04 dB. A level of 0 is
    // stored as 0.0001, which keeps the logarithm finite at -80 dB, and 2.0 is cut to 1. The
    // SFX_MASTER row can expect exactly its own -12.04 dB because the row before it put the GUI
    // channel back to full.
    const Case cases[] = {
        {Ch::SFX_GUI, 0.5f, 0.5f, -6.0206f, -6.02f},
        {Ch::SFX_GUI, 0.0f, 0.0001f, -80.0f, -200.0f},
        {Ch::MASTER, 2.0f, 1.0f, 0.0f, -200.0f},  // GUI still at 0.0001
        {Ch::SFX_GUI, 1.0f, 1.0f, 0.0f, 0.0f},
        {Ch::SFX_MASTER, 0.25f, 0.25f, -12.0412f, -12.04f},
    };
    for (const Case& c : cases) {
        SoundFacade::SetVolumeLevel(c.channel, c.level);
        EXPECT_FLOAT_EQ(SoundFacade::GetVolumeLevel(c.channel), c.stored);
        EXPECT_NEAR(Param(SoundFacade::GetMizerGroupNameFromChannelType(c.channel).c_str()), c.paramDb, 1e-3);
        const double db = RelativeDb(Rms(Measure(10)), reference);
        // A renderedDb of -200 is a marker for silence rather than a measured figure. The
        // parameter stops at -80 dB, but the output must lie below -100 dB, so the bottom of the
        // range has to render as silence and not as a very quiet tone.
        if (c.renderedDb < -100.0f) EXPECT_LT(db, -100.0) << c.level;
        else EXPECT_NEAR(db, c.renderedDb, 0.1) << c.level;
    }
}

// The user's mute and a requester's mute are separate holds on one channel. The test sets both and
// lifts them in either order, and the parameter must stay at -80 dB until the second one goes.
TEST_F(SoundFacadeTest, AChannelSoundsAgainOnlyWhenUserMuteAndRequestAreBothCleared) {
    SoundFacade* f = MakeFacade();
    f->PlayLoopingSFX("GuiTone");
    int requester = 0;
    SoundFacade::UserMuteChannel(Ch::SFX_GUI, true);
    SoundFacade::RequestMuteChannel(Ch::SFX_GUI, true, &requester, 0);
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GUI), -80.0f);
    SoundFacade::RequestMuteChannel(Ch::SFX_GUI, false, &requester, 0);
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GUI), -80.0f);
    EXPECT_EQ(Rms(Measure(5)), 0.0);
    // Second order: the request is set again while the user mute still holds, then the user mute
    // is lifted first.
    SoundFacade::RequestMuteChannel(Ch::SFX_GUI, true, &requester, 0);
    SoundFacade::UserMuteChannel(Ch::SFX_GUI, false);
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GUI), -80.0f);
    SoundFacade::RequestMuteChannel(Ch::SFX_GUI, false, &requester, 0);
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GUI), 0.0f);
    EXPECT_GT(Rms(Measure(5)), 0.01);
    EXPECT_FALSE(SoundFacade::IsChannelMutedByUser(Ch::SFX_GUI));
}

TEST_F(SoundFacadeTest, CrossFadeFollowsTheEasingCurvesAndStopsTheLeavingTrack) {
    SoundFacade* f = MakeFacade();
    f->PlayMusic("B");
    const double referenceB = Goertzel(Measure(10), kMusicBHz);
    // The instant fade-out frees the music state, so A starts on track 1 and B then enters on
    // track 2 for the cross-fade. The later checks on track 1 and track 2 depend on this
    // assignment.
    f->FadeMusicOut(0.0f);
    f->PlayMusic("A");
    Step(10);
    f->PlayMusic("B", 2.0f);
    EXPECT_EQ(f->_pCurrentMusicState(), SoundFacade::eMusicState::TRACK2);
    const float start = engine::Time::realtimeSinceStartup();
    engine::AudioSystem::TakeCapture();
    // Each frame's block, measured against the level the fade set in that frame.
    for (float at : {0.5f, 1.0f, 1.5f}) {
        while (engine::Time::realtimeSinceStartup() - start < at) Step(1);
        const float t = engine::Time::realtimeSinceStartup() - start;
        engine::AudioSystem::TakeCapture();
        // Two frames are rendered but one 800-sample frame is analysed. That length holds whole
        // cycles of both music tones, so A does not leak into the reading for B.
        Step(1);  // the level set at t settles in this block
        Step(1);
        const auto block = Channel(engine::AudioSystem::TakeCapture(), 0, 800);
        const float rise = Easing::Ease(Easing::EaseType::EaseOutCircle, t + static_cast<float>(kFrame), 2.0f, 0.0f, 1.0f);
        // The ease runs over decibels, not over amplitude: rise 0 is -80 dB and rise 1 is 0 dB.
        // Half way through the 2 s fade the circular ease-out is sqrt(1 - 0.5 * 0.5) = 0.866, so B
        // is expected about 10.7 dB below its reference (a little less with the added frame).
        const double expectDb = -80.0 * (1.0 - rise);
        EXPECT_NEAR(RelativeDb(Goertzel(block, kMusicBHz), referenceB), expectDb, 1.0) << "at " << at;
        if (at == 1.0f) {
            EXPECT_GT(Goertzel(block, kMusicAHz), 0.05) << "track 1 still audible at 1 s";
        }
        EXPECT_TRUE(f->_pMusicTrack1()->isPlaying());
    }
    // The loop ended just past 1.5 s, so another 0.6 s carries the clock over the 2 s fade. Until
    // then track 1 has to keep playing; once the fade ends it must be stopped, not just turned
    // down.
    StepSeconds(0.6);
    EXPECT_FALSE(f->_pIsMusicFading());
    EXPECT_FALSE(f->_pMusicTrack1()->isPlaying());
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_MUSIC1), -80.0f);
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_MUSIC2), 0.0f);
    const auto after = Measure(5);
    EXPECT_LT(Goertzel(after, kMusicAHz), 1e-4);
    EXPECT_NEAR(RelativeDb(Goertzel(after, kMusicBHz), referenceB), 0.0, 0.2);
}

TEST_F(SoundFacadeTest, MusicRepeatsOnlyWithRetriggerAndFadeOutZeroSilencesAtOnce) {
    SoundFacade* f = MakeFacade();
    f->PlayMusic("A");
    EXPECT_EQ(f->_pCurrentMusicState(), SoundFacade::eMusicState::TRACK1);
    // The track state shows whether a new start took place. A plain repeat leaves it on TRACK1,
    // while the retrigger flag below starts the same group again on TRACK2.
    f->PlayMusic("A");
    EXPECT_EQ(f->_pCurrentMusicState(), SoundFacade::eMusicState::TRACK1);
    f->PlayMusic("A", 0.0f, true);
    EXPECT_EQ(f->_pCurrentMusicState(), SoundFacade::eMusicState::TRACK2);
    EXPECT_GT(Goertzel(Measure(5), kMusicAHz), 0.05);

    f->FadeMusicOut(0.0f);
    // With the current group cleared, the plain PlayMusic("A") further down counts as a new start
    // and sounds without the retrigger flag.
    EXPECT_EQ(f->_pCurrentMusicGroup(), nullptr);
    EXPECT_FALSE(f->_pMusicTrack1()->isPlaying());
    EXPECT_FALSE(f->_pMusicTrack2()->isPlaying());
    // One frame is thrown away for the gain ramp, so the next one can be held to exactly zero.
    Step(1);
    engine::AudioSystem::TakeCapture();
    Step(1);
    EXPECT_EQ(Rms(Channel(engine::AudioSystem::TakeCapture(), 0)), 0.0);
    f->PlayMusic("A");
    EXPECT_GT(Goertzel(Measure(5), kMusicAHz), 0.05);

    f->PlayMusic("Nope");
    EXPECT_TRUE(HasLog(LogType::Error, "[SoundFacade] No Music with Group ID Key: Nope"));
}

TEST_F(SoundFacadeTest, SceneChangeMidFadeRestoresTheGameChannelsOwnLevel) {
    // Two target scenes are registered so that the second load is again a change to a different
    // scene. The facade pointer is used after both loads, so its object has to outlive the scene
    // it was made in.
    engine::SceneManager::AddToBuildList("Other", [](engine::Scene) {});
    engine::SceneManager::AddToBuildList("Another", [](engine::Scene) {});
    SoundFacade* f = MakeFacade();
    f->PlayLoopingSFX("GameTone");
    const double reference = Rms(Measure(10));
    SoundFacade::SetVolumeLevel(Ch::SFX_GAME, 0.5f);

    f->FadeGameSFXOut(1.0f);
    StepSeconds(0.5);
    // The fade starts from the channel's own -6.02 dB, so a value below -6.1 proves that it is
    // under way when the scene changes. After the load the parameter must return to -6.02 dB and
    // not to 0 dB, which would lose the level the user chose.
    EXPECT_LT(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GAME), -6.1f);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Other"));
    Step(1);
    EXPECT_FALSE(f->_pIsGameSfxFading());
    EXPECT_NEAR(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GAME), -6.02f, 0.01);
    EXPECT_NEAR(RelativeDb(Rms(Measure(10)), reference), -6.02, 0.1);

    // A user-muted game channel stays silent through the reset.
    SoundFacade::UserMuteChannel(Ch::SFX_GAME, true);
    f->FadeGameSFXOut(1.0f);
    StepSeconds(0.3);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Another"));
    Step(1);
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GAME), -80.0f);
    EXPECT_EQ(Rms(Measure(5)), 0.0);
}

TEST_F(SoundFacadeTest, TheTenKeysReadBackInASecondWorld) {
    SoundFacade* f = MakeFacade(true);
    (void)f;
    SoundFacade::SetVolumeLevel(Ch::MUSIC_MASTER, 0.25f);
    SoundFacade::SetVolumeLevel(Ch::SFX_GUI, 0.5f);
    SoundFacade::UserMuteChannel(Ch::MASTER, true);
    // Pausing stores them already: a killed app keeps its levels.
    engine::World::Get().QueueAppEvent(engine::AppEvent::Pause);
    Step(1);
    // The number in a key is the channel's index: sfm_0 holds the mute flag of MASTER as an
    // integer, and sfv_1 holds the level of MUSIC_MASTER. Renumbering the channels would make
    // saved keys apply to other channels.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sfm_0"), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("sfv_1"), 0.25f);

    // Quit, then a second run on the same data folder.
    engine::World::ResetForTests();
    // The preferences are written before the statics are reset, and the paths then point to the
    // same folder, so the second run finds the values of the first.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::Statics::ResetAll();
    engine::Application::InitPaths(dataDir());
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(kFrame));
    engine::AudioSystem::BeginCapture();
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("sfv_" + std::to_string(n)));
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("sfm_" + std::to_string(n)));
    }
    // The bad value must be planted before the second facade is made, because saved levels are
    // read while it starts up.
    engine::PlayerPrefs::SetFloat("sfv_4", std::nanf(""));
    // A new mixer, so that the parameters checked below come from the saved keys and are not left
    // over from the first run.
    mix = MakeMixer();
    MakeFacade(true);
    EXPECT_TRUE(SoundFacade::IsChannelMutedByUser(Ch::MASTER));
    EXPECT_FALSE(SoundFacade::IsChannelMutedByUser(Ch::SFX_GUI));
    EXPECT_FLOAT_EQ(SoundFacade::GetVolumeLevel(Ch::MUSIC_MASTER), 0.25f);
    EXPECT_FLOAT_EQ(SoundFacade::GetVolumeLevel(Ch::SFX_GUI), 0.5f);
    EXPECT_FLOAT_EQ(SoundFacade::GetVolumeLevel(Ch::SFX_GAME), 1.0f);  // stored NaN reads as 1
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_MASTER), -80.0f);
    EXPECT_NEAR(Param(SoundFacade::MIXER_PARAM_VOL_MUSIC_MASTER), -12.04f, 0.01);
    EXPECT_FLOAT_EQ(Param(SoundFacade::MIXER_PARAM_VOL_SFX_GAME), 0.0f);
}

TEST_F(SoundFacadeTest, TheInstanceReadsNullOnceDestroyedAndStaticsThenDoNothing) {
    SoundFacade* f = MakeFacade();
    EXPECT_EQ(SoundFacade::_pInstance(), f);
    EXPECT_TRUE(HasLog(LogType::Log, "[SoundFacade] Initialising Sound Facade"));
    engine::Object::DestroyImmediate(f->gameObject());
    EXPECT_EQ(SoundFacade::_pInstance(), nullptr);
    EXPECT_FALSE(SoundFacade::_pExists());
    // With no instance the setter has nothing to act on, and the getter answers 0 rather than the
    // 0.5 just passed in. Neither call may bring a new facade into being or crash.
    SoundFacade::SetVolumeLevel(Ch::MASTER, 0.5f);
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Ch::MASTER), 0.0f);
}

TEST_F(SoundFacadeTest, UnknownGroupsAndBehavioursPlayNothing) {
    SoundFacade* f = MakeFacade();
    EXPECT_EQ(f->PlayOneShotSFX("Nope"), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[SoundFacade] No SFX with Group ID Key: Nope"));
    EXPECT_EQ(f->PlayOneShotSFX(""), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[SoundFacade] No SFX with Group ID Key: "));
    EXPECT_EQ(f->PlayOneShotSFX("GuiTone", 0.0f, nullptr, {}, "SoundSpawnBehaviourTypo"), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[SoundFacade] No spawn behaviour named: SoundSpawnBehaviourTypo"));
    // A refused request must not keep a pool entry. The misspelt behaviour matters most here,
    // because its sound group does exist and the call fails for the behaviour name.
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 0);
    EXPECT_EQ(Rms(Measure(3)), 0.0);
}

TEST_F(SoundFacadeTest, MissingMusicGroupsAreReportedAndStartUpGoesOn) {
    // Built by hand instead of with MakeFacade, which would fill in the two music mixer groups
    // this test needs to be unset.
    engine::World::Get().BeginConstruction();
    auto* f = engine::GameObject::Create("SoundFacade")->AddComponent<SoundFacade>();
    engine::World::Get().EndConstruction();
    Step(2);
    EXPECT_TRUE(HasLog(LogType::Error, "[SoundFacade] mixerMusicTrack1 has not been set on SoundFacade"));
    EXPECT_TRUE(HasLog(LogType::Error, "[SoundFacade] mixerMusicTrack2 has not been set on SoundFacade"));
    EXPECT_EQ(f->_pInitialisationState(), TrelkEngine::InitialisationState::FINISHED);
    // The child count shows that start-up went on to build its child objects in spite of both
    // errors.
    EXPECT_EQ(f->gameObject()->transform()->childCount(), 32 + 16 + 3);
}

}  // namespace
