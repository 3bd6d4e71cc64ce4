#pragma once
// The authored descriptions of sound-effect groups and music groups.
// Each play draws one of a group's clips at random, from the sound's own
// random stream (the game's shared one is left alone).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace TrelkEngine {

class SoundFacadeSoundEffectInfo {
public:
    std::string soundGroupName;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    std::shared_ptr<engine::AudioMixerGroup> mixer;
    int32_t poolPriority = 0;  // higher takes over lower when a pool is exhausted
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float space = 0.0f;  // spatial blend: 0 two-dimensional, 1 three-dimensional
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 0.0f;
    engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float spread = 0.0f;
    float maxDistance = 500.0f;

    // None when there are no clips, else a uniformly random one.
    std::shared_ptr<engine::AudioClip> GetClip() const;
};

class SoundFacadeMusicInfo {
public:
    std::string musicGroupName;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    // Resource paths of clips (engine::Resources assets), used when audioClips is empty.
    std::vector<std::string> resourceLoadedAudioClips;
    float volume = 1.0f;
    float pan = 0.0f;

    // A random clip of audioClips, else a random resource path loaded (none if it names no clip).
    std::shared_ptr<engine::AudioClip> GetClip() const;
};

}  // namespace TrelkEngine
