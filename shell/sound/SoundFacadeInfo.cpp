#include "shell/sound/SoundFacadeInfo.h"

#include <cstdint>
#include <random>

#include "engine/loop/Statics.h"
#include "engine/resources/Resources.h"

namespace TrelkEngine {

namespace {
// Sound keeps its own random stream: which clip a sound picks must not move
// the game's shared sequence (debris spins, impulses), or adding a sound would
// change how a scripted run plays.
constexpr std::uint32_t kSeed = 0x50D5u;
std::minstd_rand& Stream() {
    static std::minstd_rand rng(kSeed);
    KELVO_REGISTER_STATIC_RESET("SoundFacadeInfo.random", [] { rng.seed(kSeed); });
    return rng;
}
// A uniform index in [0, count).
std::size_t Pick(std::size_t count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(Stream());
}
}  // namespace

std::shared_ptr<engine::AudioClip> SoundFacadeSoundEffectInfo::GetClip() const {
    if (audioClips.empty()) return nullptr;
    return audioClips[Pick(audioClips.size())];
}

std::shared_ptr<engine::AudioClip> SoundFacadeMusicInfo::GetClip() const {
    if (!audioClips.empty()) return audioClips[Pick(audioClips.size())];
    if (!resourceLoadedAudioClips.empty())
        return engine::Resources::LoadAssetAs<engine::AudioClip>(resourceLoadedAudioClips[Pick(resourceLoadedAudioClips.size())]);
    return nullptr;
}

}  // namespace TrelkEngine
