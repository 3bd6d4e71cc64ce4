#include "shell/sound/SoundFacadeInfo.h"

#include "engine/math/Random.h"
#include "engine/resources/Resources.h"

namespace TrelkEngine {

std::shared_ptr<engine::AudioClip> SoundFacadeSoundEffectInfo::GetClip() const {
    if (audioClips.empty()) return nullptr;
    return audioClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(audioClips.size())))];
}

std::shared_ptr<engine::AudioClip> SoundFacadeMusicInfo::GetClip() const {
    if (!audioClips.empty())
        return audioClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(audioClips.size())))];
    if (!resourceLoadedAudioClips.empty()) {
        const auto i = engine::Random::Range(0, static_cast<int32_t>(resourceLoadedAudioClips.size()));
        return engine::Resources::LoadAssetAs<engine::AudioClip>(resourceLoadedAudioClips[static_cast<std::size_t>(i)]);
    }
    return nullptr;
}

}  // namespace TrelkEngine
