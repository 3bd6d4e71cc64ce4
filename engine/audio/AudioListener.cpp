/*
 * Keeps the audio registry in step with attachment and picks the current listener by scanning it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/AudioRegistry.h"
#include "engine/loop/World.h"

namespace engine {

AudioListener::~AudioListener() { audio_detail::RemoveListener(this); }

void AudioListener::OnAttached() {
    // Listeners built into a template return before registration, so current() cannot pick them.
    if (World::Get().buildingTemplate()) return;
    AudioSystem::Use();
    audio_detail::AddListener(this);
}

void AudioListener::OnDetaching() { audio_detail::RemoveListener(this); }

AudioListener* AudioListener::current() {
    for (AudioListener* l : audio_detail::Listeners())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
