#pragma once
// The scene component that owns a DebugProfiler and shows its tree in a
// translucent box on every GUI pass, then starts the next frame's tree. It
// is switched on and off by activating its object; only while active does it
// accept sections and draw, and each activation starts a fresh root.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "devtools/profiling/DebugProfiler.h"
#include "engine/math/Rect.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/object/TypeName.h"

namespace TrelkEngine {

class DebugProfilerBase : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[DebugProfilerBase] ";

    std::int32_t _maxSections = 128;
    engine::Rect _outputRectNorm{0.0f, 0.0f, 1.0f, 1.0f};  // screen fractions

    bool _pIsEnabled() const;
    void _pIsEnabled(bool enabled);
    bool _pIsShowAccumulated() const { return _profiler && _profiler->IsShowAccumulated(); }
    void _pIsShowAccumulated(bool v) {
        if (_profiler) _profiler->IsShowAccumulated(v);
    }

    // Forwarded to the profiler only while enabled.
    void BeginSection(std::string_view label, std::optional<std::string_view> firstSplitLabel = std::nullopt);
    void EndSection(bool isDumpToConsole = false);
    void SplitSection(std::string_view splitLabel);
    void SetInt(std::string_view data, std::int32_t value);
    void Increment(std::string_view data);
    // The profiler's text, or empty without one.
    std::string Dump();
    const engine::Rect& _pOutputRectScreen() const { return _outputRectScreen; }
    DebugProfiler* _pProfiler() const { return _profiler.get(); }

    // Makes the instance when it does not exist: an object named after the class's full
    // name holding the component, then deactivated, so it starts disabled.
    template <typename T>
    static T* EnsureInstance(engine::Ref<T>& instance) {
        if (T* existing = instance.get()) return existing;
        engine::GameObject* go = engine::GameObject::Create(engine::FullTypeNameOf<T>());
        T* component = go->AddComponent<T>();
        instance = component;
        go->SetActive(false);
        return component;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnGUI() override;

private:
    std::unique_ptr<DebugProfiler> _profiler;
    engine::Rect _outputRectScreen;
};

}  // namespace TrelkEngine
