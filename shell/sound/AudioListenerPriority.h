#pragma once
// Keeps exactly one of several audio listeners enabled: the one with the
// highest priority among the live, enabled instances on active objects (the
// first registered wins a tie). Placed beside an audio listener; without one
// it logs an error and removes itself.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace engine {
class AudioListener;
}

namespace TrelkEngine {

class AudioListenerPriority : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[AudioListenerPriority] ";
    int32_t _priority = 0;  // editor-set

    static void RegisterInstance(AudioListenerPriority* listener);
    static void UnregisterInstance(AudioListenerPriority* listener);
    static void RefreshEnabledInstance();
    void SetListenerEnabled(bool enabled);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static std::vector<engine::Ref<AudioListenerPriority>>& _instances();
    static int32_t& _noRefreshCounter();
    engine::Ref<engine::AudioListener> _listener;
};

}  // namespace TrelkEngine
