/*
 * Keeps one shared instance of each spawn behaviour in a registry keyed by name and supplies the
 * two that alter a sound already playing. Registration must come before Find can succeed, and the
 * pointers Find returns are borrowed from the registry.
 */
#include "shell/sound/SoundSpawnBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/loop/Statics.h"

namespace TrelkEngine {

SoundSpawnBehaviourBase::Registry& SoundSpawnBehaviourBase::_allBehaviours() {
    static Registry registry;
    KELVO_REGISTER_STATIC_RESET("SoundSpawnBehaviourBase._allBehaviours", [] { registry.clear(); });
    return registry;
}

SoundSpawnBehaviourBase* SoundSpawnBehaviourBase::Find(std::string_view name) {
    auto& all = _allBehaviours();
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second.get();
}

void SoundSpawnBehaviourBase::Store(std::unique_ptr<SoundSpawnBehaviourBase> behaviour) {
    auto& all = _allBehaviours();
    // The key is copied out before the behaviour is moved. Storing a name again destroys the
    // earlier instance, which leaves pointers to it dangling.
    const std::string name(behaviour->_pBehaviourName());
    all[name] = std::move(behaviour);
}

void SoundSpawnBehaviourBase::Register() { Store(std::make_unique<SoundSpawnBehaviourBase>()); }
void SoundSpawnBehaviourRetrigger::Register() { Store(std::make_unique<SoundSpawnBehaviourRetrigger>()); }
void SoundSpawnBehaviourIncreaseExistingVolume::Register() {
    Store(std::make_unique<SoundSpawnBehaviourIncreaseExistingVolume>());
}
void SoundSpawnBehaviourIncreasePitch::Register() { Store(std::make_unique<SoundSpawnBehaviourIncreasePitch>()); }

void SoundSpawnBehaviourIncreaseExistingVolume::OnSoundContinue(engine::AudioSource* source) {
    if (source) source->volume(source->volume() + 0.1f);
}

// Steps add up over repeated requests: a pitch of 1.0 is about 1.2 after two. The next
// StartPlaying puts the group's pitch back.
void SoundSpawnBehaviourIncreasePitch::OnSoundContinue(engine::AudioSource* source) {
    if (source) source->pitch(source->pitch() + 0.1f);
}

void SoundSpawnBehaviourRegistrar::Register() {
    SoundSpawnBehaviourBase::Register();
    SoundSpawnBehaviourRetrigger::Register();
    SoundSpawnBehaviourIncreaseExistingVolume::Register();
    SoundSpawnBehaviourIncreasePitch::Register();
}

}  // namespace TrelkEngine
