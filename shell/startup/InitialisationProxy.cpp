/*
 * Bridges a component's start-up calls into the job queue. Awake resolves the component to its
 * ITarget side and resets its state before queueing; starts and updates are then passed on, and
 * the state that results becomes the step's own. Destroying the proxy takes it out of the queue
 * and marks the target finished as well.
 */
#include "shell/startup/InitialisationProxy.h"

#include "engine/log/Log.h"

namespace TrelkEngine {

bool InitialisationProxy::IsProxied(const engine::Script* script) {
    if (!engine::IsAlive(script)) return false;
    std::vector<InitialisationProxy*> proxies;
    script->gameObject()->GetComponents(proxies);
    for (InitialisationProxy* p : proxies)
        if (p->_targetScript.get() == script) return true;
    return false;
}

void InitialisationProxy::Awake() {
    if (engine::Script* script = _targetScript.get()) {
        auto* target = dynamic_cast<ITarget*>(script);
        if (!target) {
            engine::Log::Error(std::string(LOG_TAG) + "Target script '" + script->ToString() +
                                   "' does not implement ITarget interface",
                               this);
            return;  // never joins the queue
        }
        _target = target;
    }
    if (ITarget* t = _target.get()) t->_pInitialisationState(InitialisationState::WAITING_TO_START);
    InitialisationObject::Awake();
}

void InitialisationProxy::OnDestroy() {
    InitialisationObject::OnDestroy();
    if (ITarget* t = _target.get()) t->_pInitialisationState(InitialisationState::FINISHED);
}

void InitialisationProxy::startInitialising() {
    ITarget* t = _target.get();
    if (!t) return;
    t->OnStartInitialising();
    // If the target still reads WAITING_TO_START, Start reports false and OnStartInitialising is
    // called again on a later pass.
    _currentState = t->_pInitialisationState();
}

InitialisationState InitialisationProxy::updateInitialisation() {
    ITarget* t = _target.get();
    return t ? t->OnUpdateInitialising() : _currentState;
}

}  // namespace TrelkEngine
