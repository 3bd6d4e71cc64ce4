#pragma once
// A start-up step that drives another component through the ITarget contract,
// for components that cannot derive from InitialisationObject themselves.

#include "engine/object/Ref.h"
#include "shell/startup/InitialisationObject.h"

namespace TrelkEngine {

class InitialisationProxy : public InitialisationObject {
public:
    static constexpr const char* LOG_TAG = "[InitialisationProxy] ";

    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual InitialisationState _pInitialisationState() const = 0;
        virtual void _pInitialisationState(InitialisationState state) = 0;
        virtual void OnStartInitialising() = 0;
        virtual InitialisationState OnUpdateInitialising() = 0;
    };

    // Editor-set: the component this proxy drives.
    engine::Ref<engine::Script> _targetScript;

    // True when a proxy on the script's own object drives it.
    static bool IsProxied(const engine::Script* script);

protected:
    void Awake() override;
    void OnDestroy() override;
    void startInitialising() override;
    InitialisationState updateInitialisation() override;

private:
    engine::Ref<ITarget> _target;
};

}  // namespace TrelkEngine
