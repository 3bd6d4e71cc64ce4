/*
 * Picks one audio listener among the registered instances and switches the others off. Awake
 * registers an instance, OnEnable and OnDisable recompute the choice, and OnDestroy takes the
 * instance off the shared list. The list and the counter that holds back nested refreshes are
 * static, so they are shared by all instances.
 */
#include "shell/sound/AudioListenerPriority.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"

namespace TrelkEngine {

std::vector<engine::Ref<AudioListenerPriority>>& AudioListenerPriority::_instances() {
    static std::vector<engine::Ref<AudioListenerPriority>> list;
    KELVO_REGISTER_STATIC_RESET("AudioListenerPriority._instances", [] { list.clear(); });
    return list;
}

int32_t& AudioListenerPriority::_noRefreshCounter() {
    static int32_t counter = 0;
    KELVO_REGISTER_STATIC_RESET("AudioListenerPriority._noRefreshCounter", [] { counter = 0; });
    return counter;
}

void AudioListenerPriority::RegisterInstance(AudioListenerPriority* listener) {
    auto& list = _instances();
    for (const auto& r : list)
        if (r.identity() == listener) return;
    list.emplace_back(listener);
}

void AudioListenerPriority::UnregisterInstance(AudioListenerPriority* listener) {
    std::erase_if(_instances(), [listener](const auto& r) { return r.identity() == listener; });
}

void AudioListenerPriority::RefreshEnabledInstance() {
    if (_noRefreshCounter() > 0) return;
    auto& list = _instances();
    AudioListenerPriority* chosen = nullptr;
    for (const auto& r : list) {
        AudioListenerPriority* p = r.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        // The strict comparison keeps the earlier entry on a tie: with priorities 5, 9, 9 the
        // second one stays chosen.
        if (!chosen || p->_priority > chosen->_priority) chosen = p;
    }
    // While the counter is above zero, a refresh set off by switching listeners returns at once.
    ++_noRefreshCounter();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (AudioListenerPriority* p = list[i].get()) p->SetListenerEnabled(p == chosen);
    --_noRefreshCounter();
}

void AudioListenerPriority::SetListenerEnabled(bool enabled) {
    if (engine::AudioListener* l = _listener.get()) l->enabled(enabled);
}

void AudioListenerPriority::Awake() {
    _listener = GetComponent<engine::AudioListener>();
    // Returning before RegisterInstance keeps an object without a listener out of the choice.
    if (!_listener) {
        engine::Log::Error(std::string(LOG_TAG) + "There is no AudioListener attached to this object", this);
        engine::Object::Destroy(this);
        return;
    }
    RegisterInstance(this);
}

void AudioListenerPriority::OnEnable() { RefreshEnabledInstance(); }
void AudioListenerPriority::OnDisable() { RefreshEnabledInstance(); }
void AudioListenerPriority::OnDestroy() { UnregisterInstance(this); }

}  // namespace TrelkEngine
