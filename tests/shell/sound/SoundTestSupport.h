#pragma once
// A sound facade on the loopback device with the project's seven mixer
// parameters, two music groups of different pitch and a few effect groups,
// all made of test tones.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "shell/sound/SoundFacade.h"
#include "tests/support/AudioMeasure.h"
#include "tests/support/EngineFixture.h"

namespace sound_test {

using TrelkEngine::SoundFacade;
using Ch = SoundFacade::eVolumeChannels;

// Whole cycles in one 800-sample frame, so the Goertzel bins do not leak into each other.
constexpr float kMusicAHz = 420.0f;
constexpr float kMusicBHz = 660.0f;
constexpr float kToneHz = 1000.0f;

struct Mixer {
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> music1, music2, gui, game;
};

// Master > Music > Music1, Music2; Master > SFX > GUI, Game.
inline Mixer MakeMixer() {
    Mixer m;
    m.mixer = engine::AudioMixer::Create("TestMixer");
    auto music = m.mixer->AddGroup("Music");
    m.music1 = m.mixer->AddGroup("Music1", music);
    m.music2 = m.mixer->AddGroup("Music2", music);
    auto sfx = m.mixer->AddGroup("SFX");
    m.gui = m.mixer->AddGroup("GUI", sfx);
    m.game = m.mixer->AddGroup("Game", sfx);
    m.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MASTER, m.mixer->master());
    m.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC_MASTER, music);
    m.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC1, m.music1);
    m.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC2, m.music2);
    m.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_SFX_MASTER, sfx);
    m.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_SFX_GUI, m.gui);
    m.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_SFX_GAME, m.game);
    return m;
}

inline TrelkEngine::SoundFacadeSoundEffectInfo Effect(const std::string& name,
                                                       std::shared_ptr<engine::AudioClip> clip,
                                                       std::shared_ptr<engine::AudioMixerGroup> group, int priority = 0) {
    TrelkEngine::SoundFacadeSoundEffectInfo e;
    e.soundGroupName = name;
    e.audioClips = {std::move(clip)};
    e.mixer = std::move(group);
    e.poolPriority = priority;
    return e;
}

class SoundFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::BeginCapture();
        mix = MakeMixer();
    }

    // Builds and configures the facade; the initialisation facade starts it in the next frame.
    SoundFacade* MakeFacade(bool saveLevels = false, int oneShotPoolSize = 32) {
        engine::World::Get().BeginConstruction();
        auto* go = engine::GameObject::Create("SoundFacade");
        auto* f = go->AddComponent<SoundFacade>();
        f->_saveLevels = saveLevels;
        f->_oneShotPoolSize = oneShotPoolSize;
        f->_mixerProject = mix.mixer;
        f->_mixerGroupMusicTrack1 = mix.music1;
        f->_mixerGroupMusicTrack2 = mix.music2;
        TrelkEngine::SoundFacadeMusicInfo a, b;
        a.musicGroupName = "A";
        a.audioClips = {testing_support::SineClip("MusicA", kMusicAHz, 4.0f)};
        b.musicGroupName = "B";
        b.audioClips = {testing_support::SineClip("MusicB", kMusicBHz, 4.0f)};
        f->_music = {a, b};
        auto tone = testing_support::SineClip("Tone", kToneHz, 1.0f);
        auto shortTone = testing_support::SineClip("Blip", kToneHz, 0.1f);
        f->_soundEffectGroups = {Effect("GuiTone", tone, mix.gui), Effect("GameTone", tone, mix.game),
                                 Effect("Low", tone, mix.game, 5), Effect("High", tone, mix.game, 6),
                                 Effect("Blip", shortTone, mix.game)};
        engine::World::Get().EndConstruction();
        for (int i = 0; i < 5 && !f->_pInitialised(); ++i) Step(1);
        EXPECT_TRUE(f->_pInitialised());
        return f;
    }

    // Left channel of the next `frames` frames, after one frame for gain ramps to settle.
    std::vector<float> Measure(int frames) {
        Step(1);
        engine::AudioSystem::TakeCapture();
        Step(frames);
        return testing_support::Channel(engine::AudioSystem::TakeCapture(), 0);
    }

    float Param(const char* name) const {
        float v = 1.0f;
        mix.mixer->GetFloat(name, v);
        return v;
    }

    Mixer mix;
};

}  // namespace sound_test
